/*
 * Gathers the limiters' state and settings into vectors when constructed, advances them together
 * with step, and scatters the state back with store. In between, the limiters themselves hold old
 * state, so store must run before anything else reads or steps them. Settings are taken once, so a
 * change made to a limiter meanwhile is not seen.
 */
#pragma once

#include "engine/LimiterLaw.h"
#include "engine/RmsPeakLimiter.h"

#include <array>

namespace morvetta
{

// The engine's three limiters side by side, one per lane of a sample (lane 3 repeats the
// sidechain and is thrown away; eight lanes hold the same four twice), each with its
// instance's state and settings.
template<typename Lanes>
struct LimiterRecursion
{
    using Law = LimiterLaw<Lanes>;
    using Limiters = std::array<RmsPeakLimiter*, 3>;

    // The initialisers are matched by position to the fields of State and Settings, and all have
    // the same type, so reordering either struct without this list would mix values up silently.
    explicit LimiterRecursion (const Limiters& limiters) noexcept
        : state { gather (limiters, &One::State::meanSquareSum),
                  gather (limiters, &One::State::rmsGain),
                  gather (limiters, &One::State::peakGain),
                  gather (limiters, &One::State::smoothedPeakGain) }
        , settings { gather (limiters, &One::Settings::decay),
                     gather (limiters, &One::Settings::norm),
                     gather (limiters, &One::Settings::rmsThresholdPower),
                     gather (limiters, &One::Settings::peakThreshold),
                     gather (limiters, &One::Settings::recoveryFactor),
                     gather (limiters, &One::Settings::smoothingSamples) }
    {
    }

    // Each limiter takes its lane of the state.
    void store (const Limiters& limiters) const noexcept
    {
        // Each row is a multiple of 16 bytes long, so every row keeps the alignment of the first.
        // Only the first three lanes are read back.
        alignas (16) float lanes[4][Lanes::width];
        Lanes::store (lanes[0], state.meanSquareSum);
        Lanes::store (lanes[1], state.rmsGain);
        Lanes::store (lanes[2], state.peakGain);
        Lanes::store (lanes[3], state.smoothedPeakGain);
        for (std::size_t lane = 0; lane < limiters.size(); ++lane)
            limiters[lane]->setState ({ lanes[0][lane], lanes[1][lane], lanes[2][lane], lanes[3][lane] });
    }

    // Leaves state.rmsGain as it was; a caller that wants it current assigns it from rmsGainFor
    // before store.
    void step (typename Lanes::Vector x) noexcept { Law::step (state, settings, x); }
    typename Lanes::Vector rmsGainFor (typename Lanes::Vector sum) const noexcept { return Law::rmsGainFor (sum, settings); }

    typename Law::State state;
    const typename Law::Settings settings;

private:
    using One = RmsPeakLimiter::Law;

    // The two overloads differ only in whether the field belongs to State or Settings; the fields
    // are those of the limiter's own single-lane law, hence plain floats.
    static typename Lanes::Vector gather (const Limiters& limiters, float One::State::*field) noexcept
    {
        return across (limiters, [field] (const RmsPeakLimiter& limiter)
                       { return limiter.getState().*field; });
    }

    static typename Lanes::Vector gather (const Limiters& limiters, float One::Settings::*field) noexcept
    {
        return across (limiters, [field] (const RmsPeakLimiter& limiter)
                       { return limiter.getSettings().*field; });
    }

    template<typename Get>
    static typename Lanes::Vector across (const Limiters& limiters, Get get) noexcept
    {
        // Repeating the third limiter gives the spare lane real settings to divide by instead of
        // zeros.
        return Lanes::set (get (*limiters[0]), get (*limiters[1]), get (*limiters[2]), get (*limiters[2]));
    }
};

} // namespace morvetta
