#include "editor/GestureClock.h"
#include "processor/MorvettaAudioProcessor.h"

#include <gtest/gtest.h>

// The editor's clock counts the blocks the processor has finished, bypassed ones too, and
// the time-only clock none.
TEST (GestureClockTest, CountsTheProcessorsBlocks)
{
    MorvettaAudioProcessor processor;
    const GestureClock clock (processor.getProcessedBlocks());
    processor.prepareToPlay (48000.0, 64);
    juce::AudioBuffer<float> buffer (2, 64);
    juce::MidiBuffer midi;
    EXPECT_EQ (clock.getProcessedBlocks(), 0u);

    buffer.clear();
    processor.processBlock (buffer, midi);
    processor.processBlock (buffer, midi);
    EXPECT_EQ (clock.getProcessedBlocks(), 2u);
    processor.processBlockBypassed (buffer, midi);
    EXPECT_EQ (clock.getProcessedBlocks(), 3u);
    EXPECT_EQ (GestureClock::timeOnly().getProcessedBlocks(), 0u);

    processor.releaseResources();
}
