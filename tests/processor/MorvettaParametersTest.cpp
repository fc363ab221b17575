#include "processor/MorvettaAudioProcessor.h"
#include "support/SameBits.h"

#include <gtest/gtest.h>

#include <vector>

namespace morvetta
{
namespace
{

using test::sameBits;

bool sameValue (float input, float parameter) { return sameBits (input, parameter); }
bool sameValue (int input, int parameter) { return input == parameter; }

float valueOf (const juce::AudioParameterFloat* parameter) { return parameter->get(); }
int valueOf (const juce::AudioParameterInt* parameter) { return parameter->get(); }
int valueOf (const juce::AudioParameterChoice* parameter) { return parameter->getIndex(); }

struct ListedParameter
{
    juce::String id;
    juce::String name;
    ParameterKind kind;
    float minimum;
    float maximum;
    float defaultValue;
    juce::StringArray choices;
};

// The parameter list itself, entry by entry, for what is made from it to be held against.
#define MORVETTA_LISTED(id, name, kind, minimum, maximum, defaultValue, choices) \
    { #id, name, ParameterKind::kind, minimum, maximum, defaultValue, juce::StringArray { MORVETTA_CHOICE_NAMES choices } },
const std::vector<ListedParameter> listed { MORVETTA_PARAMETERS (MORVETTA_LISTED) };
#undef MORVETTA_LISTED

TEST (MorvettaParametersTest, TheTableHoldsTheListInItsOrder)
{
    ASSERT_EQ (parameterTable.size(), listed.size());

    for (size_t index = 0; index < listed.size(); ++index)
    {
        const auto& row = parameterTable[index];
        const auto& entry = listed[index];
        SCOPED_TRACE (entry.id);

        EXPECT_EQ (entry.id, row.id);
        EXPECT_EQ (entry.name, row.name);
        EXPECT_EQ (row.kind, entry.kind);
        EXPECT_TRUE (sameBits (row.minimum, entry.minimum));
        EXPECT_TRUE (sameBits (row.maximum, entry.maximum));
        EXPECT_TRUE (sameBits (row.defaultValue, entry.defaultValue));
        EXPECT_EQ (choiceNames (row), entry.choices);
    }
}

// A choice's range is its indices, and only choices have names.
TEST (MorvettaParametersTest, EveryChoiceNamesEachIndexOfItsRange)
{
    for (const auto& entry : listed)
    {
        const bool isChoice = entry.kind == ParameterKind::choice;
        EXPECT_EQ (entry.choices.isEmpty(), ! isChoice) << entry.id;
        if (isChoice)
        {
            EXPECT_EQ (entry.minimum, 0.0f) << entry.id;
            EXPECT_EQ (entry.maximum, static_cast<float> (entry.choices.size() - 1)) << entry.id;
        }
    }
}

// The host sees the list's entries in its order, and each typed pointer is the parameter
// at its entry's index.
TEST (MorvettaParametersTest, TheProcessorsParametersFollowTheList)
{
    MorvettaAudioProcessor processor;
    const auto& set = processor.getParameterSet();
    const auto& parameters = processor.getParameters();

#define MORVETTA_TYPED_POINTER(id, ...) static_cast<const juce::AudioProcessorParameter*> (set.id),
    const std::vector<const juce::AudioProcessorParameter*> pointers { MORVETTA_PARAMETERS (MORVETTA_TYPED_POINTER) };
#undef MORVETTA_TYPED_POINTER

    ASSERT_EQ (static_cast<size_t> (parameters.size()), listed.size());
    ASSERT_EQ (pointers.size(), listed.size());
    for (size_t index = 0; index < listed.size(); ++index)
    {
        const auto* parameter = parameters[static_cast<int> (index)];
        EXPECT_EQ (dynamic_cast<const juce::RangedAudioParameter&> (*parameter).paramID, listed[index].id);
        EXPECT_EQ (pointers[index], parameter) << listed[index].id;
    }
}

// The engine's view reads every parameter's own value: the same bits as get(), the same
// whole number as get() or getIndex(), for whatever value a host sets, each input bound to
// the parameter of its entry.
TEST (MorvettaParametersTest, TheEnginesInputsReadTheParametersOfTheirEntries)
{
    MorvettaAudioProcessor processor;
    const auto& set = processor.getParameterSet();
    const auto inputs = set.engineInputs();
    juce::Random random (11);

    for (int round = 0; round < 200; ++round)
    {
        for (auto* parameter : processor.getParameters())
            parameter->setValue (round == 0 ? 0.5f : random.nextFloat());

#define MORVETTA_READS_ITS_PARAMETER(id, ...) sameValue (inputs.id.get(), valueOf (set.id)),
        const std::vector<bool> reads { MORVETTA_PARAMETERS (MORVETTA_READS_ITS_PARAMETER) };
#undef MORVETTA_READS_ITS_PARAMETER

        ASSERT_EQ (reads.size(), listed.size());
        for (size_t index = 0; index < listed.size(); ++index)
            ASSERT_TRUE (reads[index]) << listed[index].id << " in round " << round;
    }
}

} // namespace
} // namespace morvetta
