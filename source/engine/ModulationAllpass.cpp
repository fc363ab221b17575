#include "engine/ModulationAllpass.h"

#include "engine/EngineConstants.h"

#include <cmath>

namespace morvetta
{

float ModulationAllpass::coefficientAt (double timeInSeconds) noexcept
{
    const double sine = std::sin (static_cast<double> (EngineConstants::twoPi) * timeInSeconds);
    const auto sweep = static_cast<float> ((sine + 1.0) * 0.5);
    return 1.0f / (sweep * 10.0f + 1.0f) - 1.0f;
}

void ModulationAllpass::process (float& sumL, float& sumR, double timeInSeconds) noexcept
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

    const float yL = coefficient * sumL + stateL;
    stateL = sumL - coefficient * yL;
    sumL = yL;

    const float yR = coefficient * sumR + stateR;
    stateR = sumR - coefficient * yR;
    sumR = yR;
}

} // namespace morvetta
