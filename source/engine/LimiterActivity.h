#pragma once

#include <algorithm>
#include <atomic>

// How hard the limiters work, each 0 to 1. The audio thread raises the levels and the
// editor's timer decays them; both load and store whole values without ordering, and a
// lost update only dims an indicator for one tick.
struct LimiterActivity
{
    std::atomic<float> rmsLimitActivity { 0.0f };
    std::atomic<float> peakLimitActivity { 0.0f };
    std::atomic<float> sidechainRmsActivity { 0.0f };
    std::atomic<float> sidechainPeakActivity { 0.0f };

    // The audio thread's side: a level rises to an activity larger than it.
    static void raise (std::atomic<float>& level, float activity) noexcept
    {
        level.store (std::max (level.load (std::memory_order_relaxed), activity), std::memory_order_relaxed);
    }
};
