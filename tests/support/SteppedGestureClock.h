#pragma once

#include "editor/GestureClock.h"

// A clock that moves only when the test moves it.
class SteppedGestureClock final : public GestureClock
{
public:
    double getMilliseconds() const override { return milliseconds; }
    juce::uint64 getProcessedBlocks() const override { return blocks; }

    double milliseconds = 1000.0;
    juce::uint64 blocks = 0;
};
