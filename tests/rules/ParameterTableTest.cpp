/*
 * Holds the processor's parameters to a second, hand-written copy of their table, then checks how
 * normalised values, plain values and texts convert into each other. The fixture gives each test a
 * new processor, so a value set in one test doesn't reach the next, and a test that sets nothing
 * sees the defaults. Rows are matched by position: expectedParameters, the host's parameter list
 * and morvetta::parameterTable need the same order, and the lookup by id relies on it.
 */
#include "processor/MorvettaAudioProcessor.h"
#include "rules/ParameterText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace
{
struct ExpectedParameter
{
    const char* id;
    const char* name;
    morvetta::ParameterKind kind;
    float minimum;
    float maximum;
    float defaultValue;
    // The default's place in the linear range, (default - minimum) / (maximum - minimum): for
    // preDelay (31 - 1) / (700 - 1) = 30 / 699.
    float defaultNormalised;
};

using K = morvetta::ParameterKind;

// Written out again here, not read from the table, so a slip in either shows.
const ExpectedParameter expectedParameters[] = {
    { "algorithm", "Algorithm", K::choice, 0, 4, 0, 0.0f },
    { "morphRate", "Grain Rate", K::integer, 1, 5, 3, 0.5f },
    { "density", "Density", K::continuous, 0.5f, 2.0f, 1.4f, (1.4f - 0.5f) / 1.5f },
    { "preDelay", "Fix Delay (ms)", K::continuous, 1, 700, 31, 30.0f / 699.0f },
    { "size", "Var Delay (ms)", K::continuous, 5, 700, 414, 409.0f / 695.0f },
    { "amount", "Feedback", K::continuous, 0, 11, 6.57f, 6.57f / 11.0f },
    { "xTalk", "X-Talk %", K::continuous, 0, 100, 18, 0.18f },
    { "lowCut", "Low Cut Hz", K::integer, 20, 1280, 125, 105.0f / 1260.0f },
    { "highCut", "High Cut Hz", K::integer, 500, 16000, 2000, 1500.0f / 15500.0f },
    { "peakLimit", "Peak Limit dB", K::continuous, -48, 0, -0.2f, 47.8f / 48.0f },
    { "rmsLimit", "RMS Limit dB", K::continuous, -80, -4, -20, 60.0f / 76.0f },
    { "fbEqFreq", "Freq (Hz)", K::integer, 100, 6000, 150, 50.0f / 5900.0f },
    { "fbEqCut", "Cut", K::continuous, -24, 0, -0.2f, 23.8f / 24.0f },
    { "fbEqWidth", "Width", K::continuous, 0.1f, 2.0f, 1.0f, 0.9f / 1.9f },
    { "mix", "Wet/Dry", K::continuous, 0, 100, 32, 0.32f },
    { "threshold", "Threshold dB", K::continuous, -60, -4, -20, 40.0f / 56.0f },
    { "release", "Release ms", K::continuous, 40, 500, 106.26f, 66.26f / 460.0f },
    { "fixSync", "Fix Sync", K::choice, 0, 12, 0, 0.0f },
    { "freeze", "Freeze", K::choice, 0, 1, 0, 0.0f },
};

// Taken from the copy above, not from the processor, so a parameter added there fails the size
// check until it gets a row here.
constexpr int expectedCount = static_cast<int> (std::size (expectedParameters));

// Gives the three parameter kinds one float to compare: a choice as its index, an integer widened,
// a float as it stands.
float plainValue (const juce::RangedAudioParameter& parameter)
{
    if (auto* choice = dynamic_cast<const juce::AudioParameterChoice*> (&parameter))
        return static_cast<float> (choice->getIndex());

    if (auto* integer = dynamic_cast<const juce::AudioParameterInt*> (&parameter))
        return static_cast<float> (integer->get());

    // The cast is to a reference, so a parameter of some fourth kind throws std::bad_cast here
    // instead of giving a wrong number.
    return dynamic_cast<const juce::AudioParameterFloat&> (parameter).get();
}

class ParameterTableTest : public ::testing::Test
{
protected:
    MorvettaAudioProcessor processor;

    juce::RangedAudioParameter& parameterAt (int index)
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (processor.getParameters()[index]);
        EXPECT_NE (ranged, nullptr);
        return *ranged;
    }

    // The id must be one in the table. Its row number serves as the host's index, which holds only
    // while the processor adds its parameters in table order.
    juce::RangedAudioParameter& parameterWithId (const juce::String& id)
    {
        const auto row = std::find_if (morvetta::parameterTable.begin(),
                                       morvetta::parameterTable.end(),
                                       [&id] (const auto& entry)
                                       { return id == entry.id; });
        return parameterAt (static_cast<int> (std::distance (morvetta::parameterTable.begin(), row)));
    }
};
} // namespace

TEST_F (ParameterTableTest, HostSeesNineteenParametersInTableOrder)
{
    // Fatal, unlike the checks below, because the loop indexes the processor's list up to
    // expectedCount.
    ASSERT_EQ (processor.getParameters().size(), expectedCount);

    for (int index = 0; index < expectedCount; ++index)
    {
        const auto& expected = expectedParameters[index];
        auto& parameter = parameterAt (index);
        SCOPED_TRACE (expected.id);

        EXPECT_EQ (parameter.paramID, expected.id);
        EXPECT_EQ (parameter.getName (100), expected.name);
        EXPECT_EQ (parameter.getLabel(), "");
        EXPECT_TRUE (parameter.isAutomatable());
        EXPECT_EQ (parameter.getCategory(), juce::AudioProcessorParameter::genericParameter);

        const auto& range = parameter.getNormalisableRange();
        EXPECT_FLOAT_EQ (range.start, expected.minimum);
        EXPECT_FLOAT_EQ (range.end, expected.maximum);
        // The plain default must equal the literal exactly; the normalised one comes out of a
        // subtraction and a division, so it gets a tolerance.
        EXPECT_EQ (plainValue (parameter), expected.defaultValue);
        EXPECT_NEAR (parameter.getDefaultValue(), expected.defaultNormalised, 1.0e-6f);
        EXPECT_FLOAT_EQ (parameter.getValue(), parameter.getDefaultValue());

        const bool isChoice = dynamic_cast<juce::AudioParameterChoice*> (&parameter) != nullptr;
        const bool isInt = dynamic_cast<juce::AudioParameterInt*> (&parameter) != nullptr;
        const bool isFloat = dynamic_cast<juce::AudioParameterFloat*> (&parameter) != nullptr;
        EXPECT_EQ (isChoice, expected.kind == K::choice);
        EXPECT_EQ (isInt, expected.kind == K::integer);
        EXPECT_EQ (isFloat, expected.kind == K::continuous);

        if (isFloat)
        {
            EXPECT_EQ (range.interval, 0.0f) << "floats are continuous, not snapped";
            // A skew of 1 keeps the range linear, on which the fractions in expectedParameters
            // depend.
            EXPECT_EQ (range.skew, 1.0f);
            EXPECT_FALSE (range.symmetricSkew);
        }
    }
}

TEST_F (ParameterTableTest, TypedPointersMatchTheirIds)
{
    const auto& set = processor.getParameterSet();
    // Listed in table order and compared by address, so a member that points at another parameter
    // of the same type, say peakLimit at rmsLimit, is caught. The loop runs to expectedCount, so
    // each row of expectedParameters needs its entry here.
    const juce::RangedAudioParameter* pointers[] = {
        set.algorithm,
        set.morphRate,
        set.density,
        set.preDelay,
        set.size,
        set.amount,
        set.xTalk,
        set.lowCut,
        set.highCut,
        set.peakLimit,
        set.rmsLimit,
        set.fbEqFreq,
        set.fbEqCut,
        set.fbEqWidth,
        set.mix,
        set.threshold,
        set.release,
        set.fixSync,
        set.freeze,
    };

    for (int index = 0; index < expectedCount; ++index)
        EXPECT_EQ (pointers[index], &parameterAt (index)) << expectedParameters[index].id;
}

TEST_F (ParameterTableTest, AlgorithmChoicesAndSteps)
{
    const auto* algorithm = processor.getParameterSet().algorithm;
    EXPECT_EQ (algorithm->choices, juce::StringArray ({ "Clean Rand", "Smooth Rand", "Marching Rand", "Flangoid", "Phasoid" }));
    // juce::AudioParameterChoice overrides getNumSteps as private; through the base class it can
    // be called. The steps are the choices themselves, not the gaps between them.
    EXPECT_EQ (static_cast<const juce::AudioProcessorParameter*> (algorithm)->getNumSteps(), 5);
    EXPECT_EQ (processor.getAlgorithmNames(), algorithm->choices);
}

TEST_F (ParameterTableTest, SyncAndFreezeChoicesAndSteps)
{
    const auto& set = processor.getParameterSet();
    EXPECT_EQ (set.fixSync->choices,
               juce::StringArray ({ "Off", "1/32", "1/16T", "1/16", "1/16D", "1/8T", "1/8", "1/8D", "1/4T", "1/4", "1/4D", "1/2T", "1/2" }));
    EXPECT_EQ (static_cast<const juce::AudioProcessorParameter*> (set.fixSync)->getNumSteps(), 13);
    EXPECT_EQ (set.freeze->choices, juce::StringArray ({ "Off", "On" }));
    EXPECT_EQ (static_cast<const juce::AudioProcessorParameter*> (set.freeze)->getNumSteps(), 2);

    // "1/8D" is the eighth entry, so index 7 of 0 to 12. The normalised 1.0 set next must land on
    // the last, index 12.
    EXPECT_EQ (static_cast<juce::AudioProcessorParameter*> (set.fixSync)->getValueForText ("1/8D"), set.fixSync->convertTo0to1 (7.0f));
    set.fixSync->setValueNotifyingHost (1.0f);
    EXPECT_EQ (set.fixSync->getCurrentChoiceName(), "1/2");
}

TEST_F (ParameterTableTest, PeakLimitUpperEndIsNegativeZeroAndActsAsZero)
{
    auto* peakLimit = processor.getParameterSet().peakLimit;
    // Only the sign bit tells -0.0f from 0.0f, as the two compare equal. That is also why the
    // table test passes with a plain 0 as this maximum.
    EXPECT_TRUE (std::signbit (peakLimit->range.end));
    EXPECT_EQ (peakLimit->range.end, 0.0f);

    peakLimit->setValueNotifyingHost (1.0f);
    EXPECT_EQ (peakLimit->get(), 0.0f);
}

TEST_F (ParameterTableTest, NormalisedValueEdgeCases)
{
    const auto& set = processor.getParameterSet();

    struct Case
    {
        juce::RangedAudioParameter* parameter;
        float normalised;
        float expectedPlain;
    };

    // The centres (index + 0.5) / 5 give the same index whether n × 5 is truncated or n × 4 is
    // rounded: 0.7 gives 3.5, cut to 3, or 2.8, rounded to 3. The integer halves come from 1 + 4 ×
    // 0.625 = 3.5 and 1 + 4 × 0.375 = 2.5, while the continuous preDelay keeps its 1 + 699 × 0.5 =
    // 350.5 unrounded.
    const Case cases[] = {
        { set.algorithm, 1.0f, 4.0f }, // the last choice, never past the list
        { set.algorithm, 0.0f, 0.0f },
        { set.algorithm, 0.3f, 1.0f }, // old presets store choices at (index + 0.5) / 5
        { set.algorithm, 0.1f, 0.0f },
        { set.algorithm, 0.5f, 2.0f },
        { set.algorithm, 0.7f, 3.0f },
        { set.algorithm, 0.9f, 4.0f },
        { set.morphRate, 0.625f, 4.0f }, // 3.5 rounds to even
        { set.morphRate, 0.375f, 2.0f }, // 2.5 rounds to even
        { set.morphRate, 1.0f, 5.0f },
        { set.density, 0.0f, 0.5f },
        { set.density, 1.0f, 2.0f },
        { set.preDelay, 0.5f, 350.5f },
        { set.lowCut, 0.5f, 650.0f },
    };

    for (const auto& c : cases)
    {
        // The cases share one processor, but each sets its parameter before reading it, so their
        // order doesn't matter.
        c.parameter->setValueNotifyingHost (c.normalised);
        EXPECT_FLOAT_EQ (plainValue (*c.parameter), c.expectedPlain)
            << c.parameter->paramID << " at " << c.normalised;
    }
}

TEST (ParameterTextTest, TwoDecimalsByScaleAddHalfTruncate)
{
    struct Case
    {
        float value;
        const char* text;
    };

    // The half is added to the magnitude: 0.125 gives 12.5 + 0.5 = 13 hundredths, and -0.125 the
    // same with a minus. 2.675f lies just below 2.675, so it must stay at 2.67; a product rounded
    // to float would become 267.5 and print 2.68. The sign follows the value, not the digits:
    // -0.001 keeps its minus, while -0.0f isn't below zero and has none.
    const Case cases[] = {
        { 31.0f, "31.00" },
        { 1.4f, "1.40" },
        { -0.2f, "-0.20" },
        { 0.0f, "0.00" },
        { -0.0f, "0.00" },
        { 106.26f, "106.26" },
        { 0.125f, "0.13" },
        { -0.125f, "-0.13" },
        { 2.675f, "2.67" },
        { -0.001f, "-0.00" },
        { 700.0f, "700.00" },
        { 0.375f, "0.38" },
        { 267.73f, "267.73" },
        { -48.0f, "-48.00" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (morvetta::formatTwoDecimals (c.value), c.text) << c.value;
}

TEST_F (ParameterTableTest, HostValueTextsUseTheFileForm)
{
    const auto& set = processor.getParameterSet();
    // Nothing has been set yet, so these are the texts of the defaults.
    EXPECT_EQ (set.density->getCurrentValueAsText(), "1.40");
    EXPECT_EQ (set.release->getCurrentValueAsText(), "106.26");
    EXPECT_EQ (set.peakLimit->getCurrentValueAsText(), "-0.20");
    EXPECT_EQ (set.morphRate->getCurrentValueAsText(), "3");
    EXPECT_EQ (set.algorithm->getCurrentValueAsText(), "Clean Rand");
    EXPECT_FLOAT_EQ (static_cast<juce::AudioProcessorParameter*> (set.preDelay)->getValueForText ("100.00"),
                     set.preDelay->convertTo0to1 (100.0f));
}

// Hosts, files and typing hand in any text; each parse keeps to the parameter's range
// (an unknown choice is the first, NaN is the default) instead of normalising a value
// outside it.
TEST_F (ParameterTableTest, TextsOutsideTheRangeParseToItsNearestEnd)
{
    struct Case
    {
        const char* id;
        const char* text;
        float expectedPlain;
    };

    // Typed integers are truncated, "2.7" to 2, whereas a normalised value that falls between two
    // integers is rounded. The "3" for peakLimit stops at its upper end, the negative zero, which
    // compares equal to 0.
    const Case cases[] = {
        { "preDelay", "1e30", 700.0f },
        { "preDelay", "-5", 1.0f },
        { "size", "-inf", 5.0f },
        { "mix", "nan", 32.0f },
        { "lowCut", "99999", 1280.0f },
        { "lowCut", "-3", 20.0f },
        { "morphRate", "2.7", 2.0f },
        { "algorithm", "Phasoid", 4.0f },
        { "algorithm", "Unknown", 0.0f },
        { "peakLimit", "3", 0.0f },
    };

    for (const auto& c : cases)
    {
        auto& parameter = parameterWithId (c.id);
        const auto normalised = parameter.getValueForText (c.text);
        // Checked before converting back, because convertFrom0to1 clamps its argument and would
        // hide a result outside 0 to 1. A NaN fails here too, as it compares false with
        // everything.
        EXPECT_GE (normalised, 0.0f) << c.id << " " << c.text;
        EXPECT_LE (normalised, 1.0f) << c.id << " " << c.text;
        EXPECT_FLOAT_EQ (parameter.convertFrom0to1 (normalised), c.expectedPlain) << c.id << " " << c.text;
    }
}
