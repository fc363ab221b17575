/*
 * Turns a stretch of detector samples, or values already recorded from one, into each limiter's
 * gains and activities, by two routes. process advances the recursions itself, one sample after
 * another, while finish takes the recorded mean-square sums and smoothed peak gains and computes
 * only what depends on no earlier sample. Both leave the largest activities of the stretch and
 * write state back into the limiters. The arrays are indexed without a check, so count must not
 * exceed maxCount.
 */
#include "engine/LimiterLanes.h"

#include "engine/LaneDispatch.h"
#include "engine/LimiterRecursion.h"

#include <limits>

namespace morvetta
{

template<typename Lanes>
void LimiterLanes::processWith (const Limiters& limiters, std::array<const float*, 3> detectors, int count) noexcept
{
    LimiterRecursion<Lanes> recursion (limiters);

    for (int i = 0; i < count; ++i)
    {
        const float side = detectors[2][i];
        recursion.step (Lanes::set (detectors[0][i], detectors[1][i], side, side));
        // The step leaves the RMS gain alone, so it is set here on every sample; after the loop
        // the last one is what store hands back.
        recursion.state.rmsGain = recursion.rmsGainFor (recursion.state.meanSquareSum);
        storeOutcome<Lanes> (static_cast<std::size_t> (i), recursion.state.rmsGain, recursion.state.smoothedPeakGain);
    }

    recursion.store (limiters);
}

// As many samples per vector as the lanes hold; returns the first sample it left.
template<typename Lanes>
int LimiterLanes::finishFrom (const Limiters& limiters, int from, int count) noexcept
{
    // Samples lie four floats apart without gaps, so an eight-lane load at sample i also takes
    // sample i + 1.
    constexpr int perVector = Lanes::width / 4;
    const LimiterRecursion<Lanes> recursion (limiters);

    int i = from;
    for (; i + perVector <= count; i += perVector)
    {
        const auto at = static_cast<std::size_t> (i);
        storeOutcome<Lanes> (at, recursion.rmsGainFor (Lanes::load (meanSquareSums[at].lane)), Lanes::load (smoothedPeakGains[at].lane));
    }

    return i;
}

template<typename Lanes>
void LimiterLanes::finishWith (const Limiters& limiters, int count) noexcept
{
    using Quad = typename Lanes::Quad;
    int done = finishFrom<Lanes> (limiters, 0, count);
    // Eight lanes take pairs, so an odd count leaves one sample: with count 5 the first pass
    // returns 4 and this one does sample 4.
    if constexpr (Lanes::width > Quad::width)
        done = finishFrom<Quad> (limiters, done, count);

    if (count > 0)
    {
        // Only the RMS gain is new here. The rest of the state is gathered from the limiters and
        // stored back unchanged, so the caller must have stored its own recursion into them before
        // finish.
        LimiterRecursion<Quad> recursion (limiters);
        recursion.state.rmsGain = recursion.rmsGainFor (Quad::load (meanSquareSums[static_cast<std::size_t> (count - 1)].lane));
        recursion.store (limiters);
    }

    findLargestActivities<Quad> (count);
}

// max (x, largest) is x > largest ? x : largest, which passes over NaN as std::max (largest, x)
// does; activities are never -0, so the order in which the samples are taken does not matter.
template<typename Lanes>
void LimiterLanes::findLargestActivities (int count) noexcept
{
    // With count 0 this stays minus infinity, which raises no level.
    auto rms = Lanes::broadcast (-std::numeric_limits<float>::infinity());
    auto peak = rms;
    for (std::size_t i = 0; i < static_cast<std::size_t> (count); ++i)
    {
        const auto rmsActivity = Lanes::load (rmsActivities[i].lane);
        const auto peakActivity = Lanes::load (peakActivities[i].lane);
        rms = Lanes::max (rmsActivity, rms);
        peak = Lanes::max (peakActivity, peak);
    }

    Lanes::store (largestRmsActivities.lane, rms);
    Lanes::store (largestPeakActivities.lane, peak);
}

template<typename Lanes>
void LimiterLanes::storeOutcome (std::size_t at, typename Lanes::Vector rmsGain, typename Lanes::Vector smoothedPeakGain) noexcept
{
    using Law = LimiterLaw<Lanes>;
    // An RMS gain of 0.75 and a peak gain of 0.9 apply 0.75 and give activities of 0.5 and 0.2; a
    // gain of 0.5 or less gives full activity.
    Lanes::store (gains[at].lane, Law::appliedGain (rmsGain, smoothedPeakGain));
    Lanes::store (rmsActivities[at].lane, Law::activityOf (rmsGain));
    Lanes::store (peakActivities[at].lane, Law::activityOf (smoothedPeakGain));
}

void LimiterLanes::process (const Limiters& limiters, std::array<const float*, 3> detectors, int count, VectorPath path) noexcept
{
    lanes::withLanes (path, [&] (auto lanes)
                      {
                          using Quad = typename decltype (lanes)::Quad;
                          // Four lanes even on a wider path: each sample's step needs the state
                          // the one before it left, so two samples can't share a vector.
                          processWith<Quad> (limiters, detectors, count);
                          findLargestActivities<Quad> (count); });
}

void LimiterLanes::finish (const Limiters& limiters, int count, VectorPath path) noexcept
{
    lanes::withLanes (path, [&] (auto lanes)
                      { finishWith<decltype (lanes)> (limiters, count); });
}

} // namespace morvetta
