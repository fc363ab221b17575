/*
 * Checks the processor made without a preset folder: its fixed answers to the host, its buses, its
 * bypass and the repeatability of its output. The first tests only ask a fresh processor
 * questions. The audio tests run two processors with equal seeds and settings, treat one
 * differently, and demand output equal to the bit, so any hidden influence shows. For that, the
 * seed is set before prepareToPlay and both get the same input.
 */
#include "processor/MorvettaAudioProcessor.h"
#include "support/SameBits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

TEST (MorvettaAudioProcessorTest, AnswersTheHost)
{
    MorvettaAudioProcessor processor;

    EXPECT_EQ (processor.getName(), "Morvetta");
    // Built this way, the processor reports a single program with an empty name instead of none,
    // since some hosts cope badly with a count of zero.
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "");
    // The default feedback decays: the echoes ring for a finite number of seconds.
    EXPECT_GT (processor.getTailLengthSeconds(), 1.0);
    // Infinity would also pass the check for more than one second, so it is ruled out separately.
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

// With one program, 0 is the only valid number. Asking for 3 must not move the current program,
// and a new name must not stick.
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

    // Asserted because getBus returns null for a bus that does not exist, and the lines below use
    // its result at once.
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
    // The processor not only says that buses cannot be added or removed, it also turns down the
    // attempt.
    EXPECT_FALSE (processor.addBus (true));
    EXPECT_FALSE (processor.removeBus (false));
}

// Bypassed, the input passes as it is, but what would poison the host's bus is zeroed as
// in processing; the engine is not run, so what follows sounds as if the block never came.
TEST (MorvettaAudioProcessorTest, BypassPassesTheInputButNoBadSample)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    // Each pair is an input sample and what must come out. 1.0e7 is finite but far beyond full
    // scale, so it is zeroed like NaN and the infinities, while 1.0e-40, too small for a normal
    // float, must pass unchanged. An expected 0 also makes the NaN case testable, as NaN never
    // equals itself.
    const std::vector<std::pair<float, float>> passed {
        { 0.25f, 0.25f },
        { -1.0f, -1.0f },
        { nan, 0.0f },
        { infinity, 0.0f },
        { -infinity, 0.0f },
        { 1.0e7f, 0.0f },
        { 1.0e-40f, 1.0e-40f }
    };

    auto prepared = []
    {
        auto processor = std::make_unique<MorvettaAudioProcessor>();
        processor->seedRandom (3);
        processor->prepareToPlay (48000.0, 64);
        return processor;
    };
    // Twins with the same seed, rate and block size; the bypassed block is the only thing that
    // sets them apart later.
    auto bypassed = prepared(), untouched = prepared();

    juce::AudioBuffer<float> block (2, static_cast<int> (passed.size()));
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < block.getNumSamples(); ++i)
            block.setSample (channel, i, passed[static_cast<size_t> (i)].first);

    juce::MidiBuffer midi;
    bypassed->processBlockBypassed (block, midi);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < block.getNumSamples(); ++i)
            EXPECT_EQ (block.getSample (channel, i), passed[static_cast<size_t> (i)].second) << channel << ", " << i;

    // At 4096 samples this is 64 times the block size given to prepareToPlay, so the processor
    // also has to handle a longer block than announced. The channels are one sample apart, which
    // would reveal a swap.
    juce::AudioBuffer<float> afterwards (2, 4096), expected (2, 4096);
    for (int i = 0; i < afterwards.getNumSamples(); ++i)
        for (int channel = 0; channel < 2; ++channel)
            afterwards.setSample (channel, i, std::sin (0.01f * static_cast<float> (i + channel)));
    // Copied before either run, because processBlock overwrites its input in place.
    expected.makeCopyOf (afterwards);
    bypassed->processBlock (afterwards, midi);
    untouched->processBlock (expected, midi);

    for (int channel = 0; channel < 2; ++channel)
        EXPECT_TRUE (morvetta::test::sameBits (afterwards.getReadPointer (channel), expected.getReadPointer (channel), 4096));
}

// Without a play head the grains follow the samples processed, not the wall clock: two
// fresh processors with one seed render the same bytes however fast they are run.
TEST (MorvettaAudioProcessorTest, WithoutAPlayHeadRendersRepeatAtAnySpeed)
{
    // Renders three seconds from a fresh processor. With pauseEvery at 0 the blocks follow one
    // another directly; with 3, extra work comes before blocks 0, 3, 6 and so on.
    auto render = [] (int pauseEvery)
    {
        MorvettaAudioProcessor processor;
        processor.seedRandom (11);
        auto* algorithm = processor.getParameterSet().algorithm;
        // The host's setter takes a value from 0 to 1, so choice number 3 has to be converted
        // first.
        algorithm->setValueNotifyingHost (algorithm->convertTo0to1 (3.0f));
        processor.prepareToPlay (44100.0, 256);

        juce::AudioBuffer<float> output (2, 3 * 44100);
        for (int i = 0; i < output.getNumSamples(); ++i)
            for (int channel = 0; channel < 2; ++channel)
                output.setSample (channel, i, 0.3f * std::sin (0.031f * static_cast<float> (i) + static_cast<float> (channel)));

        juce::MidiBuffer midi;
        for (int start = 0, index = 0; start < output.getNumSamples(); start += 256, ++index)
        {
            // Work between blocks, as a host that renders in real time waits.
            if (pauseEvery > 0 && index % pauseEvery == 0)
            {
                // Volatile keeps the compiler from dropping a loop whose result is never used,
                // which would leave both renders equally fast.
                volatile double spent = 0.0;
                for (int k = 0; k < 200000; ++k)
                    spent = spent + std::sqrt (static_cast<double> (k));
            }
            // Refers to the output's own memory without copying, so processing the block writes
            // the result straight into the output. 3 * 44100 = 132300 samples make 516 full blocks
            // and a last one of 204, which the minimum keeps inside the buffer.
            juce::AudioBuffer<float> block (output.getArrayOfWritePointers(), 2, start, std::min (256, output.getNumSamples() - start));
            processor.processBlock (block, midi);
        }
        return output;
    };

    const auto first = render (0);
    const auto second = render (3);
    for (int channel = 0; channel < 2; ++channel)
        EXPECT_TRUE (morvetta::test::sameBits (first.getReadPointer (channel), second.getReadPointer (channel), static_cast<size_t> (first.getNumSamples()))) << channel;
}
