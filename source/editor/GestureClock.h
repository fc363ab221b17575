#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

// What a held gesture waits on: the time on the message thread, and how many blocks the
// audio thread has finished, a count it raises without a lock. Tests give one of their own.
class GestureClock
{
public:
    // Time only: a wait for a block never sees one and ends at its time limit.
    GestureClock() = default;
    explicit GestureClock (const std::atomic<juce::uint64>& processedBlocks);
    virtual ~GestureClock() = default;

    virtual double getMilliseconds() const;
    virtual juce::uint64 getProcessedBlocks() const;

    // The time-only clock of controls made without a processor's.
    static const GestureClock& timeOnly();

private:
    const std::atomic<juce::uint64>* processedBlocks = nullptr;

    JUCE_DECLARE_NON_COPYABLE (GestureClock)
};
