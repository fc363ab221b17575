#pragma once

#include "engine/FeedbackFilter.h"
#include "engine/FloatLanes.h"
#include "engine/ModulationAllpass.h"

namespace morvetta
{

// One filter of each channel side by side in lanes 0 and 1: the framework's raw per-sample
// step, operation for operation, including the snap of |out| <= 1e-8 (and NaN) to zero
// where the framework snaps. The snap is a rarely taken branch, off the recursion's
// critical path.
template<typename Lanes>
struct StereoBiquad
{
    using Vector = typename Lanes::Vector;

    StereoBiquad (const FeedbackFilter& left, const FeedbackFilter& right) noexcept
        : c0 (coefficient (left, right, 0))
        , c1 (coefficient (left, right, 1))
        , c2 (coefficient (left, right, 2))
        , c3 (coefficient (left, right, 3))
        , c4 (coefficient (left, right, 4))
        , v1 (Lanes::pair (left.getState().v1, right.getState().v1))
        , v2 (Lanes::pair (left.getState().v2, right.getState().v2))
    {
    }

    static Vector coefficient (const FeedbackFilter& left, const FeedbackFilter& right, int index) noexcept
    {
        return Lanes::pair (left.getCoefficientValues()[index], right.getCoefficientValues()[index]);
    }

    Vector process (Vector in) noexcept
    {
        Vector out = Lanes::add (Lanes::mul (c0, in), v1);
        if constexpr (FeedbackFilter::snapsTinyOutputs)
        {
            const auto large = Lanes::greater (Lanes::abs (out), Lanes::broadcast (1.0e-8f));
            if (! Lanes::firstTwoSet (large))
                out = Lanes::keep (large, out);
        }

        v1 = Lanes::add (Lanes::sub (Lanes::mul (c1, in), Lanes::mul (c3, out)), v2);
        v2 = Lanes::sub (Lanes::mul (c2, in), Lanes::mul (c4, out));
        return out;
    }

    void store (FeedbackFilter& left, FeedbackFilter& right) const noexcept
    {
        left.setState ({ Lanes::first (v1), Lanes::first (v2) });
        right.setState ({ Lanes::second (v1), Lanes::second (v2) });
    }

    Vector c0, c1, c2, c3, c4, v1, v2;
};

// The modulation all-pass's two channels in lanes 0 and 1, once it has come into use for
// the stretch: the step of ModulationAllpass::process.
template<typename Lanes>
struct StereoAllpass
{
    using Vector = typename Lanes::Vector;

    // Stands in while the all-pass is out of use; never run.
    StereoAllpass() noexcept
        : coefficient (Lanes::broadcast (0.0f))
        , state (Lanes::broadcast (0.0f))
    {
    }

    explicit StereoAllpass (const ModulationAllpass& allpass) noexcept
        : coefficient (Lanes::broadcast (allpass.getCoefficient()))
        , state (Lanes::pair (allpass.getState().left, allpass.getState().right))
    {
    }

    Vector process (Vector in) noexcept { return ModulationAllpass::step<Lanes> (coefficient, state, in); }

    void store (ModulationAllpass& allpass) const noexcept { allpass.setState ({ Lanes::first (state), Lanes::second (state) }); }

    Vector coefficient, state;
};

} // namespace morvetta
