/*
 * Drives a whole processor for the engine tests and supplies their signals and comparisons. The
 * constructor attaches the play head, seeds the random source and prepares the processor; render()
 * then feeds a copy of the input through processBlock() piece by piece. Processor and transport
 * keep their state between calls, so a second render() carries on where the first ended.
 */
#include "engine/EngineTestRig.h"
#include "support/SameBits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace morvetta::test
{

EngineTestRig::EngineTestRig (double rate, bool transportPlaying, juce::int64 seed)
    : sampleRate (rate)
    , playHead (transportPlaying, rate)
{
    processor.setPlayHead (&playHead);
    // Seeded before preparing, so any number drawn while preparing also comes from the seed.
    processor.seedRandom (seed);
    processor.prepareToPlay (rate, 512);
}

void EngineTestRig::set (const char* id, float plainValue)
{
    auto* parameter = findParameter (processor, id);
    // A failed ASSERT returns from set() only; the calling test runs on with the parameter
    // unchanged.
    ASSERT_NE (parameter, nullptr) << "no parameter " << id;
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
}

void EngineTestRig::randomise (juce::Random& random)
{
    // One draw per parameter in the processor's order, so an equal generator state gives equal
    // settings.
    for (auto* parameter : processor.getParameters())
        parameter->setValueNotifyingHost (random.nextFloat());
}

void EngineTestRig::processBlock (juce::AudioBuffer<float>& block)
{
    juce::MidiBuffer midi;
    processor.processBlock (block, midi);
    // Moved on only after processing, so each block sees the position of its own first sample.
    playHead.advance (block.getNumSamples());
}

juce::AudioBuffer<float> EngineTestRig::render (const juce::AudioBuffer<float>& input, int blockSize)
{
    juce::AudioBuffer<float> output (input);

    // 1000 samples in blocks of 512 run as 512 and 488. blockSize must be above zero, or start
    // never advances.
    for (int start = 0; start < output.getNumSamples(); start += blockSize)
    {
        const int length = std::min (blockSize, output.getNumSamples() - start);
        // Refers to output's memory and owns none, so processing writes straight into the result.
        juce::AudioBuffer<float> block (output.getArrayOfWritePointers(), 2, start, length);
        processBlock (block);
    }

    return output;
}

juce::AudioBuffer<float> noiseBursts (int numSamples, double sampleRate, juce::int64 seed, float level)
{
    juce::Random random (seed);
    juce::AudioBuffer<float> buffer (2, numSamples);
    const int burstLength = static_cast<int> (sampleRate * 0.25);
    const int period = static_cast<int> (sampleRate * 0.6);

    for (int i = 0; i < numSamples; ++i)
    {
        const int phase = i % period;
        // At 48 kHz a burst lasts 12000 samples of every 28800 and decays from level to about
        // level * 0.0025. The noise is drawn in the gaps too, where the product is zero of either
        // sign.
        const float envelope = phase < burstLength ? level * std::exp (-6.0f * static_cast<float> (phase) / static_cast<float> (burstLength)) : 0.0f;
        buffer.setSample (0, i, envelope * (random.nextFloat() * 2.0f - 1.0f));
        buffer.setSample (1, i, envelope * (random.nextFloat() * 2.0f - 1.0f));
    }

    return buffer;
}

juce::AudioBuffer<float> silence (int numSamples)
{
    juce::AudioBuffer<float> buffer (2, numSamples);
    // A new AudioBuffer's samples are not initialised, so the clear is needed.
    buffer.clear();
    return buffer;
}

bool identical (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    if (a.getNumSamples() != b.getNumSamples())
        return false;

    for (int channel = 0; channel < 2; ++channel)
        if (! sameBits (a.getReadPointer (channel), b.getReadPointer (channel), static_cast<size_t> (a.getNumSamples())))
            return false;

    return true;
}

bool allFinite (const juce::AudioBuffer<float>& buffer)
{
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
    {
        const auto* samples = buffer.getReadPointer (channel);
        if (! std::all_of (samples, samples + buffer.getNumSamples(), [] (float sample)
                           { return std::isfinite (sample); }))
            return false;
    }

    return true;
}

} // namespace morvetta::test
