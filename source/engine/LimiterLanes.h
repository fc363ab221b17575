#pragma once

#include "engine/RmsPeakLimiter.h"
#include "engine/VectorPath.h"

#include <array>

namespace morvetta
{

// Runs the engine's three limiters side by side, one per vector lane, over a stretch of
// samples. Each lane does exactly the arithmetic of RmsPeakLimiter::process, so the results
// are the same bits; the lanes share the divider, which the three limiters' divisions and
// square roots would otherwise queue for one after another.
class LimiterLanes
{
public:
    static constexpr int maxCount = 256;
    enum Lane
    {
        feedbackLeft = 0,
        feedbackRight = 1,
        sidechain = 2
    };

    // Per sample and lane: the applied gain and the RMS and peak activities.
    struct alignas (16) Values
    {
        float lane[4];
    };

    void process (std::array<RmsPeakLimiter*, 3> limiters, std::array<const float*, 3> detectors, int count, VectorPath path) noexcept;

    const Values& gainAt (int i) const noexcept { return gains[static_cast<std::size_t> (i)]; }
    const Values& rmsActivityAt (int i) const noexcept { return rmsActivities[static_cast<std::size_t> (i)]; }
    const Values& peakActivityAt (int i) const noexcept { return peakActivities[static_cast<std::size_t> (i)]; }

private:
    template<typename Lanes>
    void processWith (std::array<RmsPeakLimiter*, 3> limiters, std::array<const float*, 3> detectors, int count) noexcept;

    std::array<Values, maxCount> gains {}, rmsActivities {}, peakActivities {};
};

} // namespace morvetta
