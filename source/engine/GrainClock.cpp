#include "engine/GrainClock.h"

#include <cmath>

namespace morvetta
{

GrainClock::GrainClock()
    : millisecondCounter ([]
                          { return juce::Time::getMillisecondCounterHiRes(); })
{
}

void GrainClock::setMillisecondCounter (MillisecondCounter counter)
{
    millisecondCounter = std::move (counter);
}

void GrainClock::prepare (double rate)
{
    sampleRate = rate;
    prepareTimeMs = millisecondCounter();
}

void GrainClock::beginBlock (juce::AudioPlayHead* playHead) noexcept
{
    blockPlayHead = playHead;
    refreshedThisBlock = false;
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

void GrainClock::askPlayHead()
{
    refreshedThisBlock = true;

    if (blockPlayHead == nullptr)
        return;

    if (const auto position = blockPlayHead->getPosition())
    {
        transportInfo.isPlaying = position->getIsPlaying();
        transportInfo.timeInSamples = checkedSamples (position->getTimeInSamples());
        transportInfo.timeInSeconds = checkedSeconds (position->getTimeInSeconds());
    }
}

double GrainClock::grainTime()
{
    // Asked at every grain start, so a transport that starts is followed whichever
    // algorithm runs.
    refreshTransport();
    if (transportInfo.isPlaying)
        return static_cast<double> (transportInfo.timeInSamples) / sampleRate;

    return (prepareTimeMs - millisecondCounter()) / 1000.0;
}

} // namespace morvetta
