#include "engine/GrainClock.h"

#include <cmath>

namespace morvetta
{

void GrainClock::prepare (double rate) noexcept
{
    sampleRate = rate;
    samplesProcessed = 0;
    blockStartSample = 0;
}

void GrainClock::beginBlock (juce::AudioPlayHead* playHead, bool followTempo) noexcept
{
    blockPlayHead = playHead;
    refreshedThisBlock = false;
    if (followTempo)
        askPlayHead (true);
}

namespace
{
// A host's times are outside input: VST3 without a process context gives 0/0 seconds,
// and a VST 2 host's NaN position reaches us as the lowest int64. A value past these
// bounds counts as unset; unset fields read as 0, as in the framework's older position
// record. Negative times (a pre-roll) are real positions.
constexpr double largestSeconds = 1.0e9;
constexpr juce::int64 largestSamples = juce::int64 (1) << 53;

juce::int64 checkedSamples (const juce::Optional<juce::int64>& samples) noexcept
{
    const auto value = samples.orFallback (0);
    return value >= -largestSamples && value <= largestSamples ? value : 0;
}

double checkedSeconds (const juce::Optional<double>& seconds) noexcept
{
    const auto value = seconds.orFallback (0.0);
    return std::abs (value) <= largestSeconds ? value : 0.0;
}
} // namespace

void GrainClock::askPlayHead (bool readTempo) noexcept
{
    refreshedThisBlock = true;

    if (blockPlayHead == nullptr)
        return;

    if (const auto position = blockPlayHead->getPosition())
    {
        transportInfo.isPlaying = position->getIsPlaying();
        transportInfo.timeInSamples = checkedSamples (position->getTimeInSamples());
        transportInfo.timeInSeconds = checkedSeconds (position->getTimeInSeconds());

        if (readTempo)
            if (const auto bpm = position->getBpm(); bpm.hasValue() && TempoSync::isUsableTempo (*bpm))
                lastTempo.store (*bpm, std::memory_order_relaxed);
    }
}

double GrainClock::grainTime() noexcept
{
    // Asked at every grain start, so a transport that starts is followed whichever
    // algorithm runs.
    refreshTransport();
    if (transportInfo.isPlaying)
        return static_cast<double> (transportInfo.timeInSamples) / sampleRate;

    // The same doubles as a millisecond count of the samples would give.
    return (0.0 - 1000.0 * static_cast<double> (blockStartSample) / sampleRate) / 1000.0;
}

} // namespace morvetta
