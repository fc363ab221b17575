#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace morvetta::test
{

// A host transport that the test moves by hand: playing or stopped, at a chosen sample.
class TestPlayHead : public juce::AudioPlayHead
{
public:
    TestPlayHead (bool playing, double rate)
        : isPlaying (playing), sampleRate (rate) {}

    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setIsPlaying (isPlaying);
        info.setTimeInSamples (timeInSamples);
        info.setTimeInSeconds (static_cast<double> (timeInSamples) / sampleRate);
        return info;
    }

    void advance (int samples) noexcept
    {
        if (isPlaying)
            timeInSamples += samples;
    }

    bool isPlaying;
    double sampleRate;
    juce::int64 timeInSamples = 0;
};

// A millisecond counter that moves by a fixed step at every reading, so two engines that
// read it equally often see the same times.
class SteppingCounter
{
public:
    explicit SteppingCounter (double startMs = 5000.0, double stepMs = 0.37)
        : now (startMs), step (stepMs) {}

    double operator()() noexcept { return now += step; }

private:
    double now;
    double step;
};

} // namespace morvetta::test
