/*
 * Checks how the processor turns its state into pairs of key and text and back: the parameters
 * through one pair of calls, the editor's size through another. Tests of reading compare the
 * retrieved texts with a table of defaults; tests of writing hand over a set of pairs, then look
 * at the typed parameters, the retrieved texts or the editor's size. Each test builds its own
 * processors, so no state carries over from one to the next.
 */
#include "processor/MorvettaAudioProcessor.h"

#include <gtest/gtest.h>

#include <iterator>

namespace
{
// Rows stand in the processor's parameter order, because the first test compares by index. Texts
// are compared exactly, so a changed default, number of decimals or position needs its row changed
// too.
const std::pair<const char*, const char*> defaultTexts[] = {
    { "algorithm", "Clean Rand" },
    { "morphRate", "3" },
    { "density", "1.40" },
    { "preDelay", "31.00" },
    { "size", "414.00" },
    { "amount", "6.57" },
    { "xTalk", "18.00" },
    { "lowCut", "125" },
    { "highCut", "2000" },
    { "peakLimit", "-0.20" },
    { "rmsLimit", "-20.00" },
    { "fbEqFreq", "150" },
    { "fbEqCut", "-0.20" },
    { "fbEqWidth", "1.00" },
    { "mix", "32.00" },
    { "threshold", "-20.00" },
    { "release", "106.26" },
    { "fixSync", "Off" },
    { "freeze", "Off" },
};

constexpr int parameterCount = static_cast<int> (std::size (defaultTexts));

// Counts parameter changes alone; the other callback is empty because the listener interface
// requires it.
struct HostNotifications : juce::AudioProcessorListener
{
    int count = 0;
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override { ++count; }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
};

// The array starts empty, so its order is the order in which the processor adds its keys.
juce::StringPairArray textsOf (MorvettaAudioProcessor& processor)
{
    juce::StringPairArray values;
    processor.retrieveAllParamValuesFromPlugin (values);
    return values;
}
} // namespace

TEST (MorvettaAudioProcessorPresettable, AFreshInstanceGivesTheDefaultTextsInParameterOrder)
{
    MorvettaAudioProcessor processor;
    const auto values = textsOf (processor);

    ASSERT_EQ (values.size(), parameterCount);

    for (int i = 0; i < parameterCount; ++i)
    {
        EXPECT_EQ (values.getAllKeys()[i], defaultTexts[i].first);
        EXPECT_EQ (values.getAllValues()[i], defaultTexts[i].second);
    }
}

TEST (MorvettaAudioProcessorPresettable, RetrieveKeepsThePlaceOfKnownKeysAndLeavesOthersAlone)
{
    MorvettaAudioProcessor processor;
    juce::StringPairArray values;
    // StringPairArray ignores case by default, so "mix" finds this key: the value is replaced in
    // place and the spelling stays.
    values.set ("MIX", "0");
    values.set ("extra", "kept");

    processor.retrieveAllParamValuesFromPlugin (values);

    // 19 parameters and "extra" make 20. Only mix has a place already, so the other 18 follow
    // "extra" and algorithm, the first of them, lands at index 2.
    ASSERT_EQ (values.size(), parameterCount + 1);
    EXPECT_EQ (values.getAllKeys()[0], "MIX");
    EXPECT_EQ (values.getAllValues()[0], "32.00");
    EXPECT_EQ (values["extra"], "kept");
    EXPECT_EQ (values.getAllKeys()[2], "algorithm");
}

TEST (MorvettaAudioProcessorPresettable, AnEmptySetResetsEveryParameterAndNotifiesTheHostForEach)
{
    MorvettaAudioProcessor processor;
    // Moves the parameters first, so that the reset has something to undo. The listener joins
    // afterwards and does not count these changes.
    for (auto* parameter : processor.getParameters())
        parameter->setValueNotifyingHost (0.77f);

    HostNotifications notifications;
    processor.addListener (&notifications);
    juce::StringPairArray empty;
    processor.updateAllParamValuesToPlugin (empty);
    // The processor holds a bare pointer to the listener, which is destroyed before it.
    processor.removeListener (&notifications);

    EXPECT_EQ (notifications.count, parameterCount);
    const auto values = textsOf (processor);
    for (const auto& [id, text] : defaultTexts)
        EXPECT_EQ (values[id], text) << id;
}

TEST (MorvettaAudioProcessorPresettable, TextsAreParsedByEachParameterWithKeysIgnoringCase)
{
    MorvettaAudioProcessor processor;
    juce::StringPairArray values;
    values.set ("PREDELAY", "100.00");
    values.set (morvetta::ids::algorithm, "Flangoid");
    values.set (morvetta::ids::morphRate, "5");
    values.set ("notAParameter", "1");

    processor.updateAllParamValuesToPlugin (values);

    EXPECT_FLOAT_EQ (processor.getParameterSet().preDelay->get(), 100.0f);
    EXPECT_EQ (processor.getParameterSet().algorithm->getIndex(), 3);
    EXPECT_EQ (processor.getParameterSet().morphRate->get(), 5);
    // The set has no key for mix, which therefore has its default.
    EXPECT_FLOAT_EQ (processor.getParameterSet().mix->get(), 32.0f);

    values.set (morvetta::ids::algorithm, "phasoid"); // names are exact: not a choice, so the first one
    processor.updateAllParamValuesToPlugin (values);
    // The index was 3 before, so 0 shows that an unknown name changes the parameter instead of
    // leaving it.
    EXPECT_EQ (processor.getParameterSet().algorithm->getIndex(), 0);
}

TEST (MorvettaAudioProcessorPresettable, TextsPastTheRangeKeepToItAndNanResets)
{
    MorvettaAudioProcessor processor;
    juce::StringPairArray values;
    values.set (morvetta::ids::mix, "nan");
    values.set (morvetta::ids::preDelay, "1e30");
    // Unlike NaN, an infinity has a side, so it goes to the nearest end of the range: here 5, as
    // 1e30 goes to 700.
    values.set (morvetta::ids::size, "-inf");

    processor.updateAllParamValuesToPlugin (values);

    EXPECT_FLOAT_EQ (processor.getParameterSet().mix->get(), 32.0f);
    EXPECT_FLOAT_EQ (processor.getParameterSet().preDelay->get(), 700.0f);
    EXPECT_FLOAT_EQ (processor.getParameterSet().size->get(), 5.0f);
}

// A size that was never set (missing, negative or not a number) stays unset, so that
// the editor opens at its default size; a set one is raised to the floor.
TEST (MorvettaAudioProcessorPresettable, EditorSizeComesBackWithItsFloorsOrUnset)
{
    struct Case
    {
        const char* width;
        // Null leaves the key out of the set, which is a different case from an empty text.
        const char* height;
        int expectedWidth, expectedHeight;
    };

    // The floors are 260 by 300: "100" rises to 260 and " 12 " to 300. Zero counts as set, so it
    // rises too. Digits at the start are enough ("480px" gives 480), while "x600" has none there
    // and stays unset.
    for (const auto& c : { Case { "1000", nullptr, 1000, -1 },
                           Case { "100", "abc", 260, -1 },
                           Case { "-1", "-1", -1, -1 },
                           Case { "640", "480px", 640, 480 },
                           Case { "0", " 12 ", 260, 300 },
                           Case { "", "-700", -1, -1 },
                           Case { "+900", "x600", 900, -1 } })
    {
        MorvettaAudioProcessor processor;
        juce::StringPairArray values;
        values.set ("uiWidth", c.width);
        if (c.height != nullptr)
            values.set ("uiHeight", c.height);

        processor.updateAllNonParamValuesToPlugin (values);

        EXPECT_EQ (processor.getUiWidth(), c.expectedWidth) << c.width;
        EXPECT_EQ (processor.getUiHeight(), c.expectedHeight) << c.width;
    }
}

TEST (MorvettaAudioProcessorPresettable, EditorSizeIsWrittenAsDecimalIntegers)
{
    MorvettaAudioProcessor processor;
    juce::StringPairArray values;
    processor.retrieveAllNonParamValuesFromPlugin (values);
    EXPECT_EQ (values.getAllKeys(), juce::StringArray ({ "uiWidth", "uiHeight" }));
    // An unset size is still written, as -1, which reads back as unset.
    EXPECT_EQ (values.getAllValues(), juce::StringArray ({ "-1", "-1" }));

    processor.setUiWidth (777);
    // The array still holds "-1" from the first call, so this also shows that an old value is
    // replaced.
    processor.retrieveAllNonParamValuesFromPlugin (values);
    EXPECT_EQ (values["uiWidth"], "777");
}
