#pragma once

#include <algorithm>
#include <atomic>

namespace morvetta
{

// Folds a stretch of activities into one limiter activity level: the same value as raising
// the level on every sample, with one load and one store for the stretch.
struct ActivityPeak
{
    explicit ActivityPeak (std::atomic<float>& activityLevel) noexcept
        : level (activityLevel)
        , peak (activityLevel.load (std::memory_order_relaxed))
    {
    }

    ~ActivityPeak() { level.store (peak, std::memory_order_relaxed); }

    ActivityPeak (const ActivityPeak&) = delete;
    ActivityPeak& operator= (const ActivityPeak&) = delete;

    void raise (float activity) noexcept { peak = std::max (peak, activity); }

    std::atomic<float>& level;
    float peak;
};

} // namespace morvetta
