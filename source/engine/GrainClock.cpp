#include "engine/GrainClock.h"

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

void GrainClock::askPlayHead()
{
    refreshedThisBlock = true;

    if (blockPlayHead == nullptr)
        return;

    // Fields the host leaves unset read as 0, as in the framework's older position record.
    if (const auto position = blockPlayHead->getPosition())
    {
        transportInfo.isPlaying = position->getIsPlaying();
        transportInfo.timeInSamples = position->getTimeInSamples().orFallback (0);
        transportInfo.timeInSeconds = position->getTimeInSeconds().orFallback (0.0);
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
