#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <optional>

namespace morvetta::test
{

// A host transport that the test moves by hand: playing or stopped, at a chosen sample,
// with a tempo if one is set.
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
        if (bpm.has_value())
            info.setBpm (*bpm);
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
    std::optional<double> bpm;
};

} // namespace morvetta::test
