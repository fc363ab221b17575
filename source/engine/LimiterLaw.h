#pragma once

#include "engine/FloatLanes.h"

namespace morvetta
{

// The RMS and peak limiter's arithmetic, once, for one limiter per lane: RmsPeakLimiter
// runs it on Single lanes, the engine on its three limiters side by side. The steps that
// carry state from sample to sample are apart from the RMS gain, which depends on nothing
// but the sample's mean-square sum: a caller can form it for many samples at once, away
// from the recursions.
template<typename Lanes>
struct LimiterLaw
{
    using Vector = typename Lanes::Vector;

    struct State
    {
        Vector meanSquareSum, rmsGain, peakGain, smoothedPeakGain;
    };

    struct Settings
    {
        Vector decay, norm, rmsThresholdPower, peakThreshold, recoveryFactor, smoothingSamples;
    };

    // The mean-square integrator and the peak stage for one detector sample per lane.
    static void step (State& state, const Settings& settings, Vector x) noexcept
    {
        state.meanSquareSum = Lanes::mul (Lanes::add (Lanes::mul (x, x), state.meanSquareSum), settings.decay);

        const auto one = Lanes::broadcast (1.0f);
        const auto rising = Lanes::add (Lanes::mul (state.peakGain, settings.recoveryFactor), Lanes::broadcast (0.0001f));
        const auto recovered = Lanes::select (Lanes::less (state.peakGain, one), rising, one);
        const auto ratio = Lanes::div (settings.peakThreshold, Lanes::abs (x));
        // min (a, b) is a < b ? a : b: the recovered gain unless the ratio is smaller.
        state.peakGain = Lanes::select (Lanes::less (ratio, one), Lanes::min (recovered, ratio), recovered);

        const auto towards = Lanes::sub (state.peakGain, state.smoothedPeakGain);
        state.smoothedPeakGain = Lanes::add (state.smoothedPeakGain, Lanes::div (towards, settings.smoothingSamples));
    }

    static Vector rmsGainFor (Vector sum, const Settings& settings) noexcept
    {
        const auto meanSquare = Lanes::div (sum, settings.norm);
        const auto root = Lanes::sqrt (Lanes::div (settings.rmsThresholdPower, meanSquare));
        return Lanes::select (Lanes::greater (meanSquare, settings.rmsThresholdPower), root, Lanes::broadcast (1.0f));
    }

    // The gain a limiter applies, the smaller of the two; and how hard a stage works.
    static Vector appliedGain (Vector rms, Vector smoothedPeak) noexcept { return Lanes::min (rms, smoothedPeak); }
    static Vector activityOf (Vector gain) noexcept
    {
        const auto one = Lanes::broadcast (1.0f);
        return Lanes::min (Lanes::mul (Lanes::broadcast (2.0f), Lanes::sub (one, gain)), one);
    }
};

} // namespace morvetta
