#pragma once

#include "processor/MorvettaAudioProcessor.h"
#include "support/TestPlayHead.h"

#include <vector>

namespace morvetta::test
{

// A prepared processor with a test transport and a fixed seed.
struct EngineTestRig
{
    EngineTestRig (double sampleRate, bool transportPlaying, juce::int64 seed = 7);

    void set (const char* id, float plainValue);
    // Every parameter at a random value.
    void randomise (juce::Random& random);

    // Runs the input through the processor in blocks of blockSize; returns the output.
    juce::AudioBuffer<float> render (const juce::AudioBuffer<float>& input, int blockSize);
    void processBlock (juce::AudioBuffer<float>& block);

    const MorvettaEngine& engine() const { return processor.getEngine(); }

    double sampleRate;
    TestPlayHead playHead;
    MorvettaAudioProcessor processor;
};

// Stereo bursts of noise with decaying envelopes and gaps of silence between them.
juce::AudioBuffer<float> noiseBursts (int numSamples, double sampleRate, juce::int64 seed, float level = 0.5f);

juce::AudioBuffer<float> silence (int numSamples);

// Both channels equal bit for bit.
bool identical (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b);

// Whether every sample of both channels is finite.
bool allFinite (const juce::AudioBuffer<float>& buffer);

} // namespace morvetta::test
