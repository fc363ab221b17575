/*
 * Checks that a text given for a parameter id ends up as the right value in the processor, and
 * that a text that cannot be used fails with a message naming what can. A test builds a processor
 * and a ParameterTexts over it, applies an id and a text, then reads the parameter back from the
 * processor, so a result that claims success is not enough. Two tests walk parameterTable and take
 * their expected names, ranges and messages from the row they are trying, so a new row is covered
 * by its kind.
 */
#include "render/ParameterTexts.h"
#include "processor/MorvettaAudioProcessor.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace morvetta::render
{
namespace
{

TEST (ParameterTextsTest, SetsEachKindFromItsText)
{
    MorvettaAudioProcessor processor;
    const ParameterTexts texts (processor);
    const auto& p = processor.getParameterSet();

    EXPECT_TRUE (texts.apply (morvetta::ids::algorithm, "Marching Rand").wasOk());
    EXPECT_TRUE (texts.apply (morvetta::ids::morphRate, "5").wasOk());
    EXPECT_TRUE (texts.apply (morvetta::ids::mix, "12.5").wasOk());
    EXPECT_TRUE (texts.apply (morvetta::ids::peakLimit, "-48").wasOk());

    // Indices count from 0 in the order of the names: Clean Rand is 0, Smooth Rand 1, Marching
    // Rand 2.
    EXPECT_EQ (p.algorithm->getIndex(), 2);
    EXPECT_EQ (p.morphRate->get(), 5);
    EXPECT_FLOAT_EQ (p.mix->get(), 12.5f);
    EXPECT_FLOAT_EQ (p.peakLimit->get(), -48.0f);
}

TEST (ParameterTextsTest, RefusalsSayWhatIsValid)
{
    MorvettaAudioProcessor processor;
    const ParameterTexts texts (processor);

    // An unknown id is answered with the ids, a known one with its range or its names. 2.5 lies
    // between 1 and 5 and still fails, because morphRate takes whole numbers.
    const struct
    {
        const char* id;
        const char* text;
        const char* says;
    } table[] = {
        { "wetness", "3", "algorithm, morphRate, density" },
        { "mix", "101", "from 0.00 to 100.00" },
        { "mix", "lots", "from 0.00 to 100.00" },
        { "morphRate", "2.5", "whole number from 1 to 5" },
        { "lowCut", "10", "from 20 to 1280" },
        { "algorithm", "Wobble", "Clean Rand, Smooth Rand, Marching Rand, Flangoid, Phasoid" },
    };

    for (const auto& row : table)
    {
        const auto result = texts.apply (row.id, row.text);
        EXPECT_TRUE (result.failed()) << row.id << "=" << row.text;
        EXPECT_TRUE (result.getErrorMessage().contains (row.says)) << result.getErrorMessage();
    }

    // A new processor starts with mix at 32. The two refused mix texts must leave it there: 101 is
    // not clamped to 100, and "lots" is not read as 0.
    EXPECT_FLOAT_EQ (processor.getParameterSet().mix->get(), 32.0f);
}

// Every choice parameter takes each of its names, as --set fixSync=1/8D or --set freeze=On,
// and refuses anything else with the list of its names.
TEST (ParameterTextsTest, EveryChoiceTakesEachOfItsNamesAndNothingElse)
{
    // Guards against a test that passes because it skipped the whole table.
    int choiceParameters = 0;
    for (const auto& row : parameterTable)
    {
        if (row.kind != ParameterKind::choice)
            continue;

        ++choiceParameters;
        const auto names = choiceNames (row);
        // A choice's value is an index from 0 to maximum, so there is one name more than maximum:
        // five names go with a maximum of 4.
        ASSERT_EQ (names.size(), juce::roundToInt (row.maximum) + 1) << row.id;
        // Runs from the last name to the first. Each name gets a new processor, so a value left by
        // the name before cannot pass for this one.
        for (int index = names.size(); --index >= 0;)
        {
            MorvettaAudioProcessor processor;
            const ParameterTexts texts (processor);
            auto& parameter = *findParameter (processor, row.id);
            const auto result = texts.apply (row.id, names[index]);
            EXPECT_TRUE (result.wasOk()) << row.id << "=" << names[index] << ": " << result.getErrorMessage();
            // getValue() is normalised to 0..1. Converting it back can leave a small float error,
            // which the rounding removes before the index is compared.
            EXPECT_EQ (juce::roundToInt (parameter.convertFrom0to1 (parameter.getValue())), index) << row.id << "=" << names[index];
            EXPECT_EQ (parameter.getCurrentValueAsText(), names[index]) << row.id;
        }

        MorvettaAudioProcessor processor;
        const ParameterTexts texts (processor);
        // Besides the empty text and near misses such as "Onn", plain numbers are refused too: a
        // choice is set by its name, not by a number.
        for (const auto* wrong : { "", "1/64", "Onn", "13", "0.5" })
        {
            const auto refused = texts.apply (row.id, wrong);
            EXPECT_TRUE (refused.failed()) << row.id << "=" << wrong;
            EXPECT_TRUE (refused.getErrorMessage().contains (names.joinIntoString (", "))) << refused.getErrorMessage();
        }
    }
    // Adding or removing a choice parameter in the table means changing this count.
    EXPECT_EQ (choiceParameters, 3);

    MorvettaAudioProcessor processor;
    const ParameterTexts texts (processor);
    ASSERT_TRUE (texts.apply (ids::fixSync, "1/8D").wasOk());
    ASSERT_TRUE (texts.apply (ids::freeze, "On").wasOk());
    EXPECT_EQ (processor.getParameterSet().fixSync->getCurrentChoiceName(), "1/8D");
    EXPECT_EQ (processor.getParameterSet().freeze->getIndex(), 1);
}

// The ends of every numeric range as the refusal shows them, and as they are usually typed.
juce::String shownEnd (const ParameterRow& row, float end)
{
    // Must match how the refusal writes its range: 1 to 5 for integers, 0.00 to 100.00 for the
    // rest.
    if (row.kind == ParameterKind::integer)
        return juce::String (juce::roundToInt (end));

    char text[32];
    // Negative zero compares equal to 0.0f, so the conditional turns it into plain zero. Without
    // it an end of -0.0f would print as "-0.00" and not match.
    std::snprintf (text, sizeof (text), "%.2f", static_cast<double> (end == 0.0f ? 0.0f : end));
    return text;
}

TEST (ParameterTextsTest, TakesEveryRangeEndAsShownAndRefusesJustOutside)
{
    for (const auto& row : parameterTable)
    {
        if (row.kind == ParameterKind::choice)
            continue;

        const bool whole = row.kind == ParameterKind::integer;
        const auto range = "from " + shownEnd (row, row.minimum) + " to " + shownEnd (row, row.maximum);
        // The step is finer than the two decimals shown. 100.001 would print as 100.00, yet it is
        // outside the range and must be refused.
        const auto step = whole ? 1.0 : 0.001;

        for (const auto& [end, outside] : { std::pair { row.minimum, static_cast<double> (row.minimum) - step },
                                            std::pair { row.maximum, static_cast<double> (row.maximum) + step } })
        {
            MorvettaAudioProcessor processor;
            const ParameterTexts texts (processor);
            auto& parameter = *findParameter (processor, row.id);
            SCOPED_TRACE (juce::String (row.id) + " at " + shownEnd (row, end));

            for (const auto& typed : { shownEnd (row, end), juce::String (end) })
            {
                // Back to the default before each spelling. Otherwise the second one would find
                // the end already set by the first and pass without doing anything.
                parameter.setValueNotifyingHost (parameter.getDefaultValue());
                const auto result = texts.apply (row.id, typed);
                EXPECT_TRUE (result.wasOk()) << typed << ": " << result.getErrorMessage();
                // Compared without a tolerance: a range end must survive the trip through the
                // normalised value exactly.
                EXPECT_EQ (parameter.convertFrom0to1 (parameter.getValue()), end) << typed;
            }

            // Three decimals keep the step in the text, as in "100.001". With two it would become
            // the end itself and be accepted.
            const auto refused = texts.apply (row.id, whole ? juce::String (juce::roundToInt (outside)) : juce::String (outside, 3));
            EXPECT_TRUE (refused.failed());
            EXPECT_TRUE (refused.getErrorMessage().contains (range)) << refused.getErrorMessage();
        }
    }
}

} // namespace
} // namespace morvetta::render
