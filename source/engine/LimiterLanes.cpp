#include "engine/LimiterLanes.h"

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
        recursion.rmsGain = recursion.rmsGainFor (recursion.meanSquareSum);
        storeOutcome<Lanes> (static_cast<std::size_t> (i), recursion.rmsGain, recursion.smoothedPeakGain);
    }

    recursion.store (limiters);
}

void LimiterLanes::processOneByOne (const Limiters& limiters, std::array<const float*, 3> detectors, int count) noexcept
{
    for (std::size_t i = 0; i < static_cast<std::size_t> (count); ++i)
        for (std::size_t lane = 0; lane < limiters.size(); ++lane)
        {
            auto& limiter = *limiters[lane];
            limiter.process (detectors[lane][i]);
            gains[i].lane[lane] = limiter.getAppliedGain();
            rmsActivities[i].lane[lane] = limiter.getRmsActivity();
            peakActivities[i].lane[lane] = limiter.getPeakActivity();
        }
}

template<typename Lanes>
void LimiterLanes::finishWith (const Limiters& limiters, int from, int count) noexcept
{
    LimiterRecursion<Lanes> recursion (limiters);

    for (auto i = static_cast<std::size_t> (from); i < static_cast<std::size_t> (count); ++i)
        storeOutcome<Lanes> (i, recursion.rmsGainFor (Lanes::load (meanSquareSums[i].lane)), Lanes::load (smoothedPeakGains[i].lane));

    if (count > 0)
    {
        recursion.rmsGain = recursion.rmsGainFor (Lanes::load (meanSquareSums[static_cast<std::size_t> (count - 1)].lane));
        recursion.store (limiters);
    }
}

#if MORVETTA_AVX2
namespace
{
MORVETTA_AVX2_FUNCTION inline __m256 twoSamplesOf (const LimiterLanes::Limiters& limiters, float (RmsPeakLimiter::*get)() const noexcept) noexcept
{
    const float left = (limiters[0]->*get)(), right = (limiters[1]->*get)(), side = (limiters[2]->*get)();
    return _mm256_setr_ps (left, right, side, side, left, right, side, side);
}

MORVETTA_AVX2_FUNCTION inline __m256 activityOf (__m256 gain) noexcept
{
    const auto one = _mm256_set1_ps (1.0f);
    return _mm256_min_ps (_mm256_mul_ps (_mm256_set1_ps (2.0f), _mm256_sub_ps (one, gain)), one);
}
} // namespace

// Two samples per vector, each operation as the four-lane one does it; the divider takes
// eight lanes at a time for about the cost of four. Returns how many samples it did.
MORVETTA_AVX2_FUNCTION MORVETTA_NOT_INLINED int LimiterLanes::finishPairsForAvx2 (const Limiters& limiters, int count) noexcept
{
    const auto norm = twoSamplesOf (limiters, &RmsPeakLimiter::getNorm);
    const auto threshold = twoSamplesOf (limiters, &RmsPeakLimiter::getRmsThresholdPower);
    const auto one = _mm256_set1_ps (1.0f);

    const int pairs = count / 2;
    for (std::size_t i = 0; i < static_cast<std::size_t> (2 * pairs); i += 2)
    {
        const auto meanSquare = _mm256_div_ps (_mm256_loadu_ps (meanSquareSums[i].lane), norm);
        const auto root = _mm256_sqrt_ps (_mm256_div_ps (threshold, meanSquare));
        const auto rmsGain = _mm256_blendv_ps (one, root, _mm256_cmp_ps (meanSquare, threshold, _CMP_GT_OQ));
        const auto smoothedPeakGain = _mm256_loadu_ps (smoothedPeakGains[i].lane);
        _mm256_storeu_ps (gains[i].lane, _mm256_min_ps (rmsGain, smoothedPeakGain));
        _mm256_storeu_ps (rmsActivities[i].lane, activityOf (rmsGain));
        _mm256_storeu_ps (peakActivities[i].lane, activityOf (smoothedPeakGain));
    }

    return 2 * pairs;
}
#endif

// max (x, largest) is x > largest ? x : largest, which passes over NaN as std::max (largest, x)
// does; activities are never -0, so the order in which the samples are taken does not matter.
template<typename Lanes>
void LimiterLanes::findLargestActivities (int count) noexcept
{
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
    using Recursion = LimiterRecursion<Lanes>;
    Lanes::store (gains[at].lane, Recursion::appliedGain (rmsGain, smoothedPeakGain));
    Lanes::store (rmsActivities[at].lane, Recursion::activityOf (rmsGain));
    Lanes::store (peakActivities[at].lane, Recursion::activityOf (smoothedPeakGain));
}

void LimiterLanes::process (const Limiters& limiters, std::array<const float*, 3> detectors, int count, VectorPath path, bool inLanes) noexcept
{
    lanes::withLanes (path, [&] (auto lanes)
                      {
                          using Lanes = decltype (lanes);
                          if (inLanes)
                              processWith<Lanes> (limiters, detectors, count);
                          else
                              processOneByOne (limiters, detectors, count);
                          findLargestActivities<Lanes> (count); });
}

void LimiterLanes::finish (const Limiters& limiters, int count, VectorPath path) noexcept
{
    int done = 0;
#if MORVETTA_AVX2
    if (path == VectorPath::avx2)
        done = finishPairsForAvx2 (limiters, count);
#endif

    lanes::withLanes (path, [&] (auto lanes)
                      {
                          using Lanes = decltype (lanes);
                          finishWith<Lanes> (limiters, done, count);
                          findLargestActivities<Lanes> (count); });
}

} // namespace morvetta
