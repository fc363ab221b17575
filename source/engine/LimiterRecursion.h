#pragma once

#include "engine/FloatLanes.h"
#include "engine/RmsPeakLimiter.h"

#include <array>

namespace morvetta
{

// The engine's three limiters side by side, one per vector lane (lane 3 repeats the
// sidechain and is thrown away), each doing exactly the arithmetic of
// RmsPeakLimiter::process. The steps that carry state from sample to sample are apart from
// the RMS gain, which depends on nothing but the sample's mean-square sum: a caller can form
// it for many samples at once, away from the recursions.
template<typename Lanes>
struct LimiterRecursion
{
    using Vector = typename Lanes::Vector;
    using Limiters = std::array<RmsPeakLimiter*, 3>;

    explicit LimiterRecursion (const Limiters& limiters) noexcept
        : meanSquareSum (gather (limiters, &RmsPeakLimiter::meanSquareSum))
        , rmsGain (gather (limiters, &RmsPeakLimiter::rmsGain))
        , peakGain (gather (limiters, &RmsPeakLimiter::peakGain))
        , smoothedPeakGain (gather (limiters, &RmsPeakLimiter::smoothedPeakGain))
        , decay (gather (limiters, &RmsPeakLimiter::decay))
        , norm (gather (limiters, &RmsPeakLimiter::norm))
        , rmsThresholdPower (gather (limiters, &RmsPeakLimiter::rmsThresholdPower))
        , peakThreshold (gather (limiters, &RmsPeakLimiter::peakThreshold))
        , recoveryFactor (gather (limiters, &RmsPeakLimiter::recoveryFactor))
        , smoothingSamples (gather (limiters, &RmsPeakLimiter::smoothingSamples))
    {
    }

    void store (const Limiters& limiters) const noexcept
    {
        scatter (limiters, &RmsPeakLimiter::meanSquareSum, meanSquareSum);
        scatter (limiters, &RmsPeakLimiter::rmsGain, rmsGain);
        scatter (limiters, &RmsPeakLimiter::peakGain, peakGain);
        scatter (limiters, &RmsPeakLimiter::smoothedPeakGain, smoothedPeakGain);
    }

    // The mean-square integrator and the peak stage for one detector sample per lane.
    void step (Vector x) noexcept
    {
        meanSquareSum = Lanes::mul (Lanes::add (Lanes::mul (x, x), meanSquareSum), decay);

        const auto one = Lanes::broadcast (1.0f);
        const auto rising = Lanes::add (Lanes::mul (peakGain, recoveryFactor), Lanes::broadcast (0.0001f));
        const auto recovered = Lanes::select (Lanes::less (peakGain, one), rising, one);
        const auto ratio = Lanes::div (peakThreshold, Lanes::abs (x));
        // min (a, b) is a < b ? a : b, the same choice as std::min (b, a).
        peakGain = Lanes::select (Lanes::less (ratio, one), Lanes::min (recovered, ratio), recovered);

        smoothedPeakGain = Lanes::add (smoothedPeakGain, Lanes::div (Lanes::sub (peakGain, smoothedPeakGain), smoothingSamples));
    }

    Vector rmsGainFor (Vector sum) const noexcept
    {
        const auto meanSquare = Lanes::div (sum, norm);
        const auto root = Lanes::sqrt (Lanes::div (rmsThresholdPower, meanSquare));
        return Lanes::select (Lanes::greater (meanSquare, rmsThresholdPower), root, Lanes::broadcast (1.0f));
    }

    // The gain a limiter applies, and its RMS and peak activities.
    static Vector appliedGain (Vector rms, Vector smoothedPeak) noexcept { return Lanes::min (rms, smoothedPeak); }
    static Vector activityOf (Vector gain) noexcept
    {
        const auto one = Lanes::broadcast (1.0f);
        return Lanes::min (Lanes::mul (Lanes::broadcast (2.0f), Lanes::sub (one, gain)), one);
    }

    Vector meanSquareSum, rmsGain, peakGain, smoothedPeakGain;
    const Vector decay, norm, rmsThresholdPower, peakThreshold, recoveryFactor, smoothingSamples;

private:
    template<typename Field>
    static Vector gather (const Limiters& limiters, Field field) noexcept
    {
        return Lanes::set (limiters[0]->*field, limiters[1]->*field, limiters[2]->*field, limiters[2]->*field);
    }

    template<typename Field>
    static void scatter (const Limiters& limiters, Field field, Vector values) noexcept
    {
        alignas (16) float lanes[4];
        Lanes::store (lanes, values);
        for (std::size_t lane = 0; lane < limiters.size(); ++lane)
            limiters[lane]->*field = lanes[lane];
    }
};

} // namespace morvetta
