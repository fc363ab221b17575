#include "engine/EngineTestRig.h"
#include "rules/ParameterText.h"

#include <gtest/gtest.h>

#include <limits>

namespace morvetta::test
{
namespace
{

constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();

// What hosts can hand to a parameter as its normalised value.
const float hostValues[] = { nan, -nan, infinity, -infinity, -0.5f, 1.5f, -1.0e30f, 1.0e30f, 0.0f, 1.0f };

// The ways a value reaches a parameter: the format wrappers call setValueNotifyingHost,
// hosts that own the processor call setValue.
using Setter = void (*) (juce::AudioProcessorParameter&, float);
void notifyingHost (juce::AudioProcessorParameter& parameter, float value) { parameter.setValueNotifyingHost (value); }
void directly (juce::AudioProcessorParameter& parameter, float value) { parameter.setValue (value); }
const Setter setters[] = { notifyingHost, directly };

class NumericParameterTest : public ::testing::TestWithParam<float>
{
};

juce::String describe (const juce::AudioProcessorParameter& parameter, float value)
{
    return parameter.getName (32) + " at " + juce::String (value);
}

TEST_P (NumericParameterTest, EveryParameterKeepsItsRangeAndIgnoresNaN)
{
    const float value = GetParam();

    for (auto setter : setters)
    {
        EngineTestRig rig (44100.0, true);
        juce::Random random (3);
        rig.randomise (random);

        for (auto* parameter : rig.processor.getParameters())
        {
            const auto& ranged = dynamic_cast<const juce::RangedAudioParameter&> (*parameter);
            const float before = parameter->getValue();
            const auto textBefore = currentText (ranged);
            setter (*parameter, value);

            if (std::isnan (value))
            {
                EXPECT_EQ (parameter->getValue(), before) << describe (*parameter, value);
                EXPECT_EQ (currentText (ranged), textBefore) << describe (*parameter, value);
            }
            else
            {
                EXPECT_GE (parameter->getValue(), 0.0f) << describe (*parameter, value);
                EXPECT_LE (parameter->getValue(), 1.0f) << describe (*parameter, value);
            }
        }

        auto input = noiseBursts (44100, 44100.0, 2);
        const auto output = rig.render (input, 512);
        EXPECT_TRUE (allFinite (output)) << value;

        // Every playing grain reads its line inside the line, through one of the windows.
        const auto& engine = rig.engine();
        for (const auto* set : { &engine.getTapSetA(), &engine.getTapSetB() })
            for (int slot = 0; slot < GrainTapSet::slotCount; ++slot)
            {
                if (set->getWindow (slot) == GrainTapSet::freeSlot)
                    continue;
                EXPECT_GE (set->getWindow (slot), 0);
                EXPECT_LT (set->getWindow (slot), GrainWindows::count);
                EXPECT_GE (set->getDelay (slot), 0);
                EXPECT_LT (set->getDelay (slot), static_cast<int> (1.5 * 44100.0));
            }
    }
}

// LV2 hands the plug-in plain values, which JUCE's wrapper normalises before it sets them.
TEST (NumericParameterPlainTest, APlainNaNNormalisesToNaN)
{
    MorvettaAudioProcessor processor;

    for (auto* parameter : processor.getParameters())
    {
        auto& ranged = dynamic_cast<juce::RangedAudioParameter&> (*parameter);
        EXPECT_TRUE (std::isnan (ranged.getNormalisableRange().snapToLegalValue (nan))) << ranged.paramID;
#if ! JUCE_DEBUG
        // A debug build of JUCE asserts here that no NaN comes.
        EXPECT_TRUE (std::isnan (ranged.convertTo0to1 (nan))) << ranged.paramID;
#endif
    }
}

// What hosts read to show and automate a parameter in steps: VST3 takes a step count from a
// discrete parameter only, LV2 scale points, and either shows a boolean as a switch.
struct StepCase
{
    const char* id;
    bool discrete;
    bool boolean;
    int steps;
};

constexpr int continuousSteps = 0x7fffffff;

const StepCase stepCases[] = {
    { ids::algorithm, true, false, 5 },
    { ids::morphRate, true, false, 5 },
    { ids::lowCut, true, false, 1261 },
    { ids::highCut, true, false, 15501 },
    { ids::fbEqFreq, true, false, 5901 },
    { ids::fixSync, true, false, 13 },
    { ids::freeze, true, true, 2 },
    { ids::density, false, false, continuousSteps },
    { ids::peakLimit, false, false, continuousSteps },
    { ids::release, false, false, continuousSteps },
};

TEST (NumericParameterStepsTest, WholeNumbersAndChoicesStepAndTheTwoWayChoiceIsASwitch)
{
    ASSERT_EQ (juce::AudioProcessor::getDefaultNumParameterSteps(), continuousSteps);
    MorvettaAudioProcessor processor;

    for (const auto& [id, discrete, boolean, steps] : stepCases)
    {
        const juce::AudioProcessorParameter* parameter = findParameter (processor, id);
        ASSERT_NE (parameter, nullptr) << id;
        EXPECT_EQ (parameter->isDiscrete(), discrete) << id;
        EXPECT_EQ (parameter->isBoolean(), boolean) << id;
        EXPECT_EQ (parameter->getNumSteps(), steps) << id;
    }
}

// Where a text shows a host's normalised number: a value that is not finite shows the
// default, one beyond the range the nearest end.
enum class Shown
{
    defaultValue,
    start,
    end
};

struct TextCase
{
    float normalised;
    Shown shown;
};

void PrintTo (const TextCase& textCase, std::ostream* out) { *out << textCase.normalised; }

constexpr float smallest = std::numeric_limits<float>::denorm_min();

const TextCase textCases[] = {
    { nan, Shown::defaultValue },
    { -nan, Shown::defaultValue },
    { infinity, Shown::defaultValue },
    { -infinity, Shown::defaultValue },
    { 0.0f, Shown::start },
    { -0.0f, Shown::start },
    { smallest, Shown::start },
    { -smallest, Shown::start },
    { -1.0f, Shown::start },
    { -1.0e30f, Shown::start },
    { 1.0f, Shown::end },
    { 2.0f, Shown::end },
    { 1.0e30f, Shown::end },
};

// The text that preset files store for the value shown, formatted from the plain value
// rather than through getText.
juce::String storedText (juce::RangedAudioParameter& parameter, Shown shown)
{
    const float normalised[] = { parameter.getDefaultValue(), 0.0f, 1.0f };
    parameter.setValueNotifyingHost (normalised[static_cast<int> (shown)]);
    return currentText (parameter);
}

void expectReadsBackInRange (const juce::RangedAudioParameter& parameter, const juce::String& text)
{
    const float value = parameter.getValueForText (text);
    EXPECT_GE (value, 0.0f) << parameter.paramID << " reading " << text;
    EXPECT_LE (value, 1.0f) << parameter.paramID << " reading " << text;
}

class NumericParameterTextTest : public ::testing::TestWithParam<TextCase>
{
};

TEST_P (NumericParameterTextTest, EveryParameterShowsTheTextOfAValueInItsRange)
{
    const auto [normalised, shown] = GetParam();
    MorvettaAudioProcessor processor;

    forEachParameter (processor,
                      [normalised = normalised, shown = shown] (juce::RangedAudioParameter& parameter)
                      {
                          const auto expected = storedText (parameter, shown);
                          const auto text = parameter.getText (normalised, 1024);
                          EXPECT_EQ (text, expected) << describe (parameter, normalised);
                          expectReadsBackInRange (parameter, text);
                          EXPECT_EQ (parameter.getText (parameter.getValueForText (text), 1024), text) << describe (parameter, normalised);

                          // The float texts are cut to the length; the int and choice texts are whole.
                          const auto shortText = parameter.getText (normalised, 3);
                          EXPECT_TRUE (shortText.isNotEmpty() && expected.startsWith (shortText))
                              << describe (parameter, normalised) << ": " << shortText;
                          expectReadsBackInRange (parameter, shortText);
                      });
}

INSTANTIATE_TEST_SUITE_P (HostValues,
                          NumericParameterTextTest,
                          ::testing::ValuesIn (textCases),
                          [] (const auto& testInfo)
                          { return "value" + std::to_string (testInfo.index); });

INSTANTIATE_TEST_SUITE_P (HostValues,
                          NumericParameterTest,
                          ::testing::ValuesIn (hostValues),
                          [] (const auto& testInfo)
                          { return "value" + std::to_string (testInfo.index); });

} // namespace
} // namespace morvetta::test
