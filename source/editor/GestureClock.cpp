/*
 * Reads the time and the finished-block count that HeldGesture polls; without a counter the count
 * stays 0, so a block wait ends by time.
 */
#include "editor/GestureClock.h"

GestureClock::GestureClock (const std::atomic<juce::uint64>& blocks)
    : processedBlocks (&blocks)
{
}

double GestureClock::getMilliseconds() const
{
    return juce::Time::getMillisecondCounterHiRes();
}

juce::uint64 GestureClock::getProcessedBlocks() const
{
    return processedBlocks != nullptr ? processedBlocks->load (std::memory_order_acquire) : 0;
}

const GestureClock& GestureClock::timeOnly()
{
    static const GestureClock clock;
    return clock;
}
