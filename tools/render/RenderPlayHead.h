#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace morvetta::render
{

// The transport an offline render shows the plug-in: stopped at its start, or playing from
// it, moved on by the renderer before each block so that it is constant within a block.
// It reports a tempo, and with tempoOnly nothing else, as a host without a transport
// that still tells its tempo.
class RenderPlayHead : public juce::AudioPlayHead
{
public:
    RenderPlayHead (bool playing, double startSeconds, double sampleRate);

    void setSamplesRendered (juce::int64 samples) noexcept { rendered = samples; }
    void setTempo (double bpmToReport, bool tempoOnly) noexcept
    {
        bpm = bpmToReport;
        onlyTempo = tempoOnly;
    }

    juce::Optional<PositionInfo> getPosition() const override;

private:
    bool playing;
    juce::int64 startSample;
    double sampleRate;
    juce::int64 rendered = 0;
    double bpm = 120.0;
    bool onlyTempo = false;
};

} // namespace morvetta::render
