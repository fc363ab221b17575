#include "engine/LimiterLanes.h"

#include <emmintrin.h>

namespace morvetta
{

namespace
{
// Lane 3 repeats the sidechain and is thrown away.
template<typename Field>
__m128 gather (const std::array<RmsPeakLimiter*, 3>& limiters, Field field) noexcept
{
    return _mm_setr_ps (limiters[0]->*field, limiters[1]->*field, limiters[2]->*field, limiters[2]->*field);
}

template<typename Field>
void scatter (const std::array<RmsPeakLimiter*, 3>& limiters, Field field, __m128 values) noexcept
{
    alignas (16) float lanes[4];
    _mm_store_ps (lanes, values);
    for (std::size_t lane = 0; lane < limiters.size(); ++lane)
        limiters[lane]->*field = lanes[lane];
}

__m128 select (__m128 mask, __m128 ifTrue, __m128 ifFalse) noexcept
{
    return _mm_or_ps (_mm_and_ps (mask, ifTrue), _mm_andnot_ps (mask, ifFalse));
}
} // namespace

void LimiterLanes::process (std::array<RmsPeakLimiter*, 3> limiters, std::array<const float*, 3> detectors, int count) noexcept
{
    using L = RmsPeakLimiter;
    __m128 meanSquareSum = gather (limiters, &L::meanSquareSum);
    __m128 rmsGain = gather (limiters, &L::rmsGain);
    __m128 peakGain = gather (limiters, &L::peakGain);
    __m128 smoothedPeakGain = gather (limiters, &L::smoothedPeakGain);
    const __m128 decay = gather (limiters, &L::decay);
    const __m128 norm = gather (limiters, &L::norm);
    const __m128 rmsThresholdPower = gather (limiters, &L::rmsThresholdPower);
    const __m128 peakThreshold = gather (limiters, &L::peakThreshold);
    const __m128 recoveryFactor = gather (limiters, &L::recoveryFactor);
    const __m128 smoothingSamples = gather (limiters, &L::smoothingSamples);

    const __m128 one = _mm_set1_ps (1.0f);
    const __m128 two = _mm_set1_ps (2.0f);
    const __m128 recoveryStep = _mm_set1_ps (0.0001f);
    const __m128 magnitudeMask = _mm_castsi128_ps (_mm_set1_epi32 (0x7fffffff));

    for (int i = 0; i < count; ++i)
    {
        const float side = detectors[2][i];
        const __m128 x = _mm_setr_ps (detectors[0][i], detectors[1][i], side, side);

        meanSquareSum = _mm_mul_ps (_mm_add_ps (_mm_mul_ps (x, x), meanSquareSum), decay);
        const __m128 meanSquare = _mm_div_ps (meanSquareSum, norm);
        const __m128 root = _mm_sqrt_ps (_mm_div_ps (rmsThresholdPower, meanSquare));
        rmsGain = select (_mm_cmpgt_ps (meanSquare, rmsThresholdPower), root, one);

        const __m128 rising = _mm_add_ps (_mm_mul_ps (peakGain, recoveryFactor), recoveryStep);
        const __m128 recovered = select (_mm_cmplt_ps (peakGain, one), rising, one);
        const __m128 ratio = _mm_div_ps (peakThreshold, _mm_and_ps (x, magnitudeMask));
        // minps (a, b) is a < b ? a : b, the same choice as std::min (b, a).
        peakGain = select (_mm_cmplt_ps (ratio, one), _mm_min_ps (recovered, ratio), recovered);

        smoothedPeakGain = _mm_add_ps (smoothedPeakGain, _mm_div_ps (_mm_sub_ps (peakGain, smoothedPeakGain), smoothingSamples));

        const auto at = static_cast<std::size_t> (i);
        _mm_store_ps (gains[at].lane, _mm_min_ps (rmsGain, smoothedPeakGain));
        _mm_store_ps (rmsActivities[at].lane, _mm_min_ps (_mm_mul_ps (two, _mm_sub_ps (one, rmsGain)), one));
        _mm_store_ps (peakActivities[at].lane, _mm_min_ps (_mm_mul_ps (two, _mm_sub_ps (one, smoothedPeakGain)), one));
    }

    scatter (limiters, &L::meanSquareSum, meanSquareSum);
    scatter (limiters, &L::rmsGain, rmsGain);
    scatter (limiters, &L::peakGain, peakGain);
    scatter (limiters, &L::smoothedPeakGain, smoothedPeakGain);
}

} // namespace morvetta
