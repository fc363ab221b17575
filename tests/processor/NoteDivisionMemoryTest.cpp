#include "processor/MorvettaAudioProcessor.h"

#include <gtest/gtest.h>

namespace
{
void choose (juce::AudioParameterChoice& fixSync, const juce::String& name)
{
    const int index = fixSync.choices.indexOf (name);
    ASSERT_GE (index, 0) << name;
    fixSync.setValueNotifyingHost (fixSync.convertTo0to1 (static_cast<float> (index)));
}

juce::String remembered (const MorvettaAudioProcessor& processor)
{
    return processor.getParameterSet().fixSync->choices[processor.getNoteDivisionMemory().lastDivision()];
}
} // namespace

TEST (NoteDivisionMemoryTest, AFreshInstanceStartsAtAnEighth)
{
    MorvettaAudioProcessor processor;
    EXPECT_EQ (processor.getParameterSet().fixSync->getIndex(), 0);
    EXPECT_EQ (NoteDivisionMemory::firstDivision, 6);
    EXPECT_EQ (remembered (processor), "1/8");
}

// Off is never remembered: it is what the lamp turns sync back on from.
TEST (NoteDivisionMemoryTest, KeepsTheLastDivisionOtherThanOff)
{
    MorvettaAudioProcessor processor;
    auto& fixSync = *processor.getParameterSet().fixSync;
    const std::pair<const char*, const char*> steps[] {
        { "1/4D", "1/4D" },
        { "Off", "1/4D" },
        { "1/32", "1/32" },
        { "1/2", "1/2" },
        { "Off", "1/2" },
        { "Off", "1/2" },
        { "1/16T", "1/16T" },
    };
    for (const auto& [chosen, expected] : steps)
    {
        choose (fixSync, chosen);
        EXPECT_EQ (remembered (processor), expected) << "after " << chosen;
    }
}

// A host's own notification carries the value, which need not be set yet when it arrives.
TEST (NoteDivisionMemoryTest, HearsTheNotifiedValue)
{
    MorvettaAudioProcessor processor;
    auto& fixSync = *processor.getParameterSet().fixSync;

    fixSync.sendValueChangedMessageToListeners (fixSync.convertTo0to1 (10.0f));
    EXPECT_EQ (remembered (processor), "1/4D");
    EXPECT_EQ (fixSync.getIndex(), 0);
}

// The memory lasts as long as the instance, not longer: no state carries it.
TEST (NoteDivisionMemoryTest, IsNotPartOfTheHostState)
{
    juce::MemoryBlock state;
    {
        MorvettaAudioProcessor processor;
        auto& fixSync = *processor.getParameterSet().fixSync;
        choose (fixSync, "1/2T");
        choose (fixSync, "Off");
        processor.getStateInformation (state);
    }

    MorvettaAudioProcessor restored;
    restored.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    EXPECT_EQ (remembered (restored), "1/8");
}

// A state whose sync is on does choose its division, as any other change would.
TEST (NoteDivisionMemoryTest, AStateThatSyncsCountsAsAChoice)
{
    juce::MemoryBlock state;
    {
        MorvettaAudioProcessor processor;
        choose (*processor.getParameterSet().fixSync, "1/16D");
        processor.getStateInformation (state);
    }

    MorvettaAudioProcessor restored;
    restored.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    EXPECT_EQ (restored.getParameterSet().fixSync->getIndex(), 4);
    EXPECT_EQ (remembered (restored), "1/16D");
}
