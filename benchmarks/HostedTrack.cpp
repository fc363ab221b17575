/*
 * Runs plug-in instances as one track over repeatable noise and returns the CPU time they took.
 * Each block is filled with fresh noise, then every instance processes its share of the channels
 * in place, and only those calls are timed. The cost of reading the clock, measured once and kept,
 * is taken off each call.
 */
#include "HostedTrack.h"

#include "ThreadCpuTime.h"

double emptyIntervalSeconds() noexcept
{
    constexpr auto intervals = 10000;
    auto seconds = 0.0;

    for (auto interval = 0; interval < intervals; ++interval)
    {
        const auto start = threadCpuSeconds();
        seconds += threadCpuSeconds() - start;
    }

    return seconds / intervals;
}

namespace
{
// Taken off every timed call, so that only the plug-in's own time is counted.
double clockCost() noexcept
{
    static const double cost = emptyIntervalSeconds();
    return cost;
}
} // namespace

HostedTrack::HostedTrack (std::vector<std::unique_ptr<juce::AudioPluginInstance>> instancesToRun,
                          int blockSize,
                          juce::int64 seed)
    : instances (std::move (instancesToRun))
    , buffer (numChannels, blockSize)
    , noiseSeed (seed)
    , noise (seed)
{
}

void HostedTrack::restartNoise() noexcept
{
    // Returns to the first sample of the sequence, so a later run gets identical input.
    noise.setSeed (noiseSeed);
}

double HostedTrack::processBlock()
{
    for (auto channel = 0; channel < numChannels; ++channel)
    {
        auto* samples = buffer.getWritePointer (channel);

        // nextFloat gives 0 up to but not including 1, so samples lie from -0.5 to just below 0.5:
        // 0.75 becomes 0.25.
        for (auto index = 0; index < buffer.getNumSamples(); ++index)
            samples[index] = 0.5f * (2.0f * noise.nextFloat() - 1.0f);
    }

    // A mono instance takes the channel of its place on the track; a stereo one takes both.
    const auto channelsEach = numChannels / static_cast<int> (instances.size());
    auto seconds = 0.0;

    for (size_t index = 0; index < instances.size(); ++index)
    {
        // Refers to the track's own samples without copying. With two mono instances, index 1
        // starts at channel 1.
        juce::AudioBuffer<float> channels (buffer.getArrayOfWritePointers() + static_cast<int> (index) * channelsEach,
                                           channelsEach,
                                           buffer.getNumSamples());
        const auto start = threadCpuSeconds();
        instances[index]->processBlock (channels, midi);
        seconds += threadCpuSeconds() - start - clockCost();
    }

    return seconds;
}
