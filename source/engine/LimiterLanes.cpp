#include "engine/LimiterLanes.h"

#include "engine/FloatLanes.h"

namespace morvetta
{

namespace
{
// Lane 3 repeats the sidechain and is thrown away.
template<typename Lanes, typename Field>
typename Lanes::Vector gather (const std::array<RmsPeakLimiter*, 3>& limiters, Field field) noexcept
{
    return Lanes::set (limiters[0]->*field, limiters[1]->*field, limiters[2]->*field, limiters[2]->*field);
}

template<typename Lanes, typename Field>
void scatter (const std::array<RmsPeakLimiter*, 3>& limiters, Field field, typename Lanes::Vector values) noexcept
{
    alignas (16) float lanes[4];
    Lanes::store (lanes, values);
    for (std::size_t lane = 0; lane < limiters.size(); ++lane)
        limiters[lane]->*field = lanes[lane];
}
} // namespace

template<typename Lanes>
void LimiterLanes::processWith (std::array<RmsPeakLimiter*, 3> limiters, std::array<const float*, 3> detectors, int count) noexcept
{
    using L = RmsPeakLimiter;
    auto meanSquareSum = gather<Lanes> (limiters, &L::meanSquareSum);
    auto rmsGain = gather<Lanes> (limiters, &L::rmsGain);
    auto peakGain = gather<Lanes> (limiters, &L::peakGain);
    auto smoothedPeakGain = gather<Lanes> (limiters, &L::smoothedPeakGain);
    const auto decay = gather<Lanes> (limiters, &L::decay);
    const auto norm = gather<Lanes> (limiters, &L::norm);
    const auto rmsThresholdPower = gather<Lanes> (limiters, &L::rmsThresholdPower);
    const auto peakThreshold = gather<Lanes> (limiters, &L::peakThreshold);
    const auto recoveryFactor = gather<Lanes> (limiters, &L::recoveryFactor);
    const auto smoothingSamples = gather<Lanes> (limiters, &L::smoothingSamples);

    const auto one = Lanes::broadcast (1.0f);
    const auto two = Lanes::broadcast (2.0f);
    const auto recoveryStep = Lanes::broadcast (0.0001f);

    for (int i = 0; i < count; ++i)
    {
        const float side = detectors[2][i];
        const auto x = Lanes::set (detectors[0][i], detectors[1][i], side, side);

        meanSquareSum = Lanes::mul (Lanes::add (Lanes::mul (x, x), meanSquareSum), decay);
        const auto meanSquare = Lanes::div (meanSquareSum, norm);
        const auto root = Lanes::sqrt (Lanes::div (rmsThresholdPower, meanSquare));
        rmsGain = Lanes::select (Lanes::greater (meanSquare, rmsThresholdPower), root, one);

        const auto rising = Lanes::add (Lanes::mul (peakGain, recoveryFactor), recoveryStep);
        const auto recovered = Lanes::select (Lanes::less (peakGain, one), rising, one);
        const auto ratio = Lanes::div (peakThreshold, Lanes::abs (x));
        // min (a, b) is a < b ? a : b, the same choice as std::min (b, a).
        peakGain = Lanes::select (Lanes::less (ratio, one), Lanes::min (recovered, ratio), recovered);

        smoothedPeakGain = Lanes::add (smoothedPeakGain, Lanes::div (Lanes::sub (peakGain, smoothedPeakGain), smoothingSamples));

        const auto at = static_cast<std::size_t> (i);
        Lanes::store (gains[at].lane, Lanes::min (rmsGain, smoothedPeakGain));
        Lanes::store (rmsActivities[at].lane, Lanes::min (Lanes::mul (two, Lanes::sub (one, rmsGain)), one));
        Lanes::store (peakActivities[at].lane, Lanes::min (Lanes::mul (two, Lanes::sub (one, smoothedPeakGain)), one));
    }

    scatter<Lanes> (limiters, &L::meanSquareSum, meanSquareSum);
    scatter<Lanes> (limiters, &L::rmsGain, rmsGain);
    scatter<Lanes> (limiters, &L::peakGain, peakGain);
    scatter<Lanes> (limiters, &L::smoothedPeakGain, smoothedPeakGain);
}

void LimiterLanes::process (std::array<RmsPeakLimiter*, 3> limiters, std::array<const float*, 3> detectors, int count, VectorPath path) noexcept
{
    lanes::withLanes (path, [&] (auto lanes)
                      { processWith<decltype (lanes)> (limiters, detectors, count); });
}

} // namespace morvetta
