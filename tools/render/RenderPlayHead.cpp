/*
 * Answers the plug-in's position queries from a start fixed in samples and the count the renderer
 * last set.
 */
#include "render/RenderPlayHead.h"

namespace morvetta::render
{

RenderPlayHead::RenderPlayHead (bool isPlaying, double startSeconds, double rate)
    : playing (isPlaying)
    , startSample (static_cast<juce::int64> (std::llround (startSeconds * rate)))
    , sampleRate (rate)
{
}

juce::Optional<juce::AudioPlayHead::PositionInfo> RenderPlayHead::getPosition() const
{
    PositionInfo info;
    info.setBpm (bpm);
    if (onlyTempo)
        return info;

    // From 1.5 s at 48000 Hz, startSample is 72000: after 512 rendered samples a playing transport
    // reports 72512, a stopped one still 72000.
    const auto position = startSample + (playing ? rendered : 0);
    info.setIsPlaying (playing);
    info.setTimeInSamples (position);
    info.setTimeInSeconds (static_cast<double> (position) / sampleRate);
    return info;
}

} // namespace morvetta::render
