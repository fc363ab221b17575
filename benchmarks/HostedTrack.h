#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

// A plug-in on one stereo track of a host: one stereo instance, or one instance per
// channel for a mono plug-in, fed the track's own noise block by block. Only the time
// spent inside processBlock counts, as CPU time of the calling thread.
class HostedTrack
{
public:
    HostedTrack (std::vector<std::unique_ptr<juce::AudioPluginInstance>> instances, int blockSize, juce::int64 noiseSeed);

    // Starts the noise over, so that every round feeds the track the same signal.
    void restartNoise() noexcept;

    // Feeds one block of fresh noise (level 0.5) and returns the CPU seconds that the
    // instances spent processing it, less what reading the clock itself took.
    double processBlock();

    std::vector<std::unique_ptr<juce::AudioPluginInstance>>& getInstances() noexcept { return instances; }

    static constexpr int numChannels = 2;

private:
    std::vector<std::unique_ptr<juce::AudioPluginInstance>> instances;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
    juce::int64 noiseSeed;
    juce::Random noise;
};

// What an empty timed interval reads on average: the clock's own share of every block's figure.
double emptyIntervalSeconds() noexcept;
