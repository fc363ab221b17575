#pragma once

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
            stateL = 0.0f;
            stateR = 0.0f;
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

        const float yL = coefficient * sumL + stateL;
        stateL = sumL - coefficient * yL;
        sumL = yL;

        const float yR = coefficient * sumR + stateR;
        stateR = sumR - coefficient * yR;
        sumR = yR;
    }

    void deactivate() noexcept { active = false; }

    // Starts from rest if the state is no longer finite; true if it had to.
    bool resetIfNotFinite() noexcept
    {
        if (std::isfinite (stateL) && std::isfinite (stateR))
            return false;

        stateL = 0.0f;
        stateR = 0.0f;
        return true;
    }

    bool isActive() const noexcept { return active; }
    float getCoefficient() const noexcept { return coefficient; }

    struct State
    {
        float left;
        float right;
    };

    State getState() const noexcept { return { stateL, stateR }; }
    void setState (State state) noexcept
    {
        stateL = state.left;
        stateR = state.right;
    }

    static float coefficientAt (double timeInSeconds) noexcept;

private:
    float stateL = 0.0f;
    float stateR = 0.0f;
    float coefficient = 0.0f;
    bool active = false;
    // A transport standing still, or one block of a moving one, gives the same time
    // sample after sample: the sine is taken again only when it moves.
    double coefficientTime = 0.0;
    bool coefficientKnown = false;
};

} // namespace morvetta
