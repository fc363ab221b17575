#pragma once

#include "engine/FloatLanes.h"

#include <cmath>

namespace morvetta
{

// A pair of first-order all-passes sharing one coefficient, swept once a second of host time.
class ModulationAllpass
{
public:
    // Comes into use, from rest if it was out of use, with the coefficient for the time.
    void follow (double timeInSeconds) noexcept
    {
        if (! active)
        {
            active = true;
            state = {};
        }

        if (! coefficientKnown || timeInSeconds != coefficientTime)
        {
            coefficient = coefficientAt (timeInSeconds);
            coefficientTime = timeInSeconds;
            coefficientKnown = true;
        }
    }

    // Inline: it runs on every sample.
    void process (float& sumL, float& sumR, double timeInSeconds) noexcept
    {
        follow (timeInSeconds);
        sumL = step<lanes::Single> (coefficient, state.left, sumL);
        sumR = step<lanes::Single> (coefficient, state.right, sumR);
    }

    // One first-order all-pass step per lane, each lane a channel with its own state.
    template<typename Lanes>
    static typename Lanes::Vector step (typename Lanes::Vector a, typename Lanes::Vector& lastState, typename Lanes::Vector in) noexcept
    {
        const auto out = Lanes::add (Lanes::mul (a, in), lastState);
        lastState = Lanes::sub (in, Lanes::mul (a, out));
        return out;
    }

    void deactivate() noexcept { active = false; }

    // Starts from rest if the state is no longer finite; true if it had to.
    bool resetIfNotFinite() noexcept
    {
        if (std::isfinite (state.left) && std::isfinite (state.right))
            return false;

        state = {};
        return true;
    }

    bool isActive() const noexcept { return active; }
    float getCoefficient() const noexcept { return coefficient; }

    struct State
    {
        float left = 0.0f;
        float right = 0.0f;
    };

    // For the lanes that run the two channels side by side.
    State getState() const noexcept { return state; }
    void setState (State newState) noexcept { state = newState; }

    static float coefficientAt (double timeInSeconds) noexcept;

private:
    State state;
    float coefficient = 0.0f;
    bool active = false;
    // A transport standing still, or one block of a moving one, gives the same time
    // sample after sample: the sine is taken again only when it moves.
    double coefficientTime = 0.0;
    bool coefficientKnown = false;
};

} // namespace morvetta
