#include "processor/MorvettaAudioProcessor.h"

#include <gtest/gtest.h>

#include <cmath>

TEST (MorvettaAudioProcessorTest, AnswersTheHost)
{
    MorvettaAudioProcessor processor;

    EXPECT_EQ (processor.getName(), "Morvetta");
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "");
    // The default feedback decays: the echoes ring for a finite number of seconds.
    EXPECT_GT (processor.getTailLengthSeconds(), 1.0);
    EXPECT_TRUE (std::isfinite (processor.getTailLengthSeconds()));
    EXPECT_EQ (processor.getLatencySamples(), 0);
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_FALSE (processor.supportsDoublePrecisionProcessing());
    EXPECT_EQ (processor.getUiWidth(), -1);
    EXPECT_EQ (processor.getUiHeight(), -1);
    EXPECT_EQ (processor.getVersionTag(), "TelkMorvettaV1c");
}

TEST (MorvettaAudioProcessorTest, IgnoresProgramChanges)
{
    MorvettaAudioProcessor processor;
    processor.setCurrentProgram (3);
    processor.changeProgramName (0, "Renamed");

    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "");
}

TEST (MorvettaAudioProcessorTest, HasOneFixedStereoBusEachWay)
{
    MorvettaAudioProcessor processor;

    ASSERT_EQ (processor.getBusCount (true), 1);
    ASSERT_EQ (processor.getBusCount (false), 1);
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor.getBus (true, 0)->getDefaultLayout(), juce::AudioChannelSet::stereo());
    EXPECT_EQ (processor.getBus (false, 0)->getDefaultLayout(), juce::AudioChannelSet::stereo());
    EXPECT_EQ (processor.getTotalNumInputChannels(), 2);
    EXPECT_EQ (processor.getTotalNumOutputChannels(), 2);
    EXPECT_FALSE (processor.canAddBus (true));
    EXPECT_FALSE (processor.canAddBus (false));
    EXPECT_FALSE (processor.canRemoveBus (true));
    EXPECT_FALSE (processor.canRemoveBus (false));
    EXPECT_FALSE (processor.addBus (true));
    EXPECT_FALSE (processor.removeBus (false));
}
