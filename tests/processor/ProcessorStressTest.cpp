// Ten minutes of audio, faster than real time, while other threads automate parameters
// and save and restore the state: what a busy host does to a plug-in. Also built with
// ThreadSanitizer by scripts/test-threads.sh.

#include "processor/MorvettaAudioProcessor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

namespace
{
constexpr double secondsOfAudio = 600.0;

// The dry input stays within full scale and the limiters hold the wet signal near it
// (runs here peak at about 1.1 to 2.3); a loop that ran away would pass eight at once.
constexpr float outputBound = 8.0f;

const double sampleRates[] = { 22050.0, 32000.0, 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0 };

int randomBlockSize (juce::Random& random)
{
    // Mostly host-like sizes, often tiny or odd ones, sometimes the largest.
    switch (random.nextInt (4))
    {
        case 0: return 1 + random.nextInt (16);
        case 1: return 1 + random.nextInt (4096);
        case 2: return 4096;
        default: return 1 << random.nextInt (13);
    }
}

void fillInput (juce::AudioBuffer<float>& buffer, int numSamples, juce::Random& random)
{
    const auto level = random.nextInt (4) == 0 ? 0.0f : random.nextFloat();

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (channel, i, level * (random.nextFloat() * 2.0f - 1.0f));
}

struct StressFigures
{
    double seconds = 0.0;
    juce::int64 blocks = 0;
    float largestOutput = 0.0f;
    int nonFinite = 0;
};
} // namespace

TEST (ProcessorStressTest, SurvivesAutomationStateTrafficAndChangingRates)
{
    MorvettaAudioProcessor processor;
    std::atomic<bool> running { true };

    std::thread automation ([&]
                            {
        juce::Random random (1);
        const auto& parameters = processor.getParameters();

        while (running)
        {
            parameters[random.nextInt (parameters.size())]->setValueNotifyingHost (random.nextFloat());
            std::this_thread::yield();
        } });

    std::thread stateTraffic ([&]
                              {
        while (running)
        {
            juce::MemoryBlock state;
            processor.getStateInformation (state);
            processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        } });

    juce::Random random (2);
    juce::AudioBuffer<float> buffer (2, 4096);
    juce::MidiBuffer midi;
    StressFigures figures;

    while (figures.seconds < secondsOfAudio)
    {
        const auto sampleRate = sampleRates[random.nextInt (juce::numElementsInArray (sampleRates))];
        processor.setRateAndBufferSizeDetails (sampleRate, 4096);
        processor.prepareToPlay (sampleRate, 4096);

        // A few seconds at each rate, in blocks of changing size.
        for (double segment = 0.0; segment < 4.0;)
        {
            const auto numSamples = randomBlockSize (random);
            fillInput (buffer, numSamples, random);
            juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), 2, numSamples);
            processor.processBlock (block, midi);

            for (int channel = 0; channel < 2; ++channel)
            {
                for (int i = 0; i < numSamples; ++i)
                {
                    const auto sample = block.getSample (channel, i);
                    figures.nonFinite += std::isfinite (sample) ? 0 : 1;
                    figures.largestOutput = std::max (figures.largestOutput, std::abs (sample));
                }
            }

            segment += numSamples / sampleRate;
            ++figures.blocks;
        }

        figures.seconds += 4.0;
    }

    running = false;
    automation.join();
    stateTraffic.join();

    EXPECT_EQ (figures.nonFinite, 0);
    EXPECT_LT (figures.largestOutput, outputBound);
    RecordProperty ("largestOutput", juce::String (figures.largestOutput).toStdString());
    std::printf ("stress: %.0f s of audio in %lld blocks, largest output %.3f\n", figures.seconds, static_cast<long long> (figures.blocks), static_cast<double> (figures.largestOutput));
}
