#pragma once

#include "engine/RmsPeakLimiter.h"
#include "engine/VectorPath.h"

#include <array>

namespace morvetta
{

// The engine's three limiters over a stretch of samples, and what they did on each sample.
// In lanes they share the divider, which their divisions and square roots would otherwise
// queue for one after another; every way gives the bits of RmsPeakLimiter::process.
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

    using Limiters = std::array<RmsPeakLimiter*, 3>;

    // Per sample and lane: the applied gain and the RMS and peak activities.
    struct alignas (16) Values
    {
        float lane[4];
    };

    // Runs the limiters sample by sample, side by side in lanes.
    void process (const Limiters& limiters, std::array<const float*, 3> detectors, int count, VectorPath path) noexcept;

    // For a caller that ran the limiters' recursions itself (see LimiterRecursion) and
    // recorded each sample's mean-square sums and smoothed peak gains here: forms the RMS
    // gains, the applied gains and the activities, as many samples at once as the lanes hold.
    Values& recordedMeanSquareSumAt (int i) noexcept { return meanSquareSums[static_cast<std::size_t> (i)]; }
    Values& recordedSmoothedPeakGainAt (int i) noexcept { return smoothedPeakGains[static_cast<std::size_t> (i)]; }
    void finish (const Limiters& limiters, int count, VectorPath path) noexcept;

    // Per lane, the largest RMS and peak activities over the stretch: what raising an
    // activity level on every sample would leave in it.
    const Values& largestRmsActivity() const noexcept { return largestRmsActivities; }
    const Values& largestPeakActivity() const noexcept { return largestPeakActivities; }

    const Values& gainAt (int i) const noexcept { return gains[static_cast<std::size_t> (i)]; }
    const Values& rmsActivityAt (int i) const noexcept { return rmsActivities[static_cast<std::size_t> (i)]; }
    const Values& peakActivityAt (int i) const noexcept { return peakActivities[static_cast<std::size_t> (i)]; }

private:
    template<typename Lanes>
    void processWith (const Limiters& limiters, std::array<const float*, 3> detectors, int count) noexcept;
    template<typename Lanes>
    void finishWith (const Limiters& limiters, int count) noexcept;
    template<typename Lanes>
    int finishFrom (const Limiters& limiters, int from, int count) noexcept;
    template<typename Lanes>
    void findLargestActivities (int count) noexcept;
    template<typename Lanes>
    void storeOutcome (std::size_t at, typename Lanes::Vector rmsGain, typename Lanes::Vector smoothedPeakGain) noexcept;

    std::array<Values, maxCount> gains {}, rmsActivities {}, peakActivities {};
    std::array<Values, maxCount> meanSquareSums {}, smoothedPeakGains {};
    Values largestRmsActivities {}, largestPeakActivities {};
};

} // namespace morvetta
