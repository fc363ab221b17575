/*
 * Maps host time to the shared all-pass coefficient through a sine with a one-second period.
 */
#include "engine/ModulationAllpass.h"

#include "engine/EngineConstants.h"

#include <cmath>

namespace morvetta
{

float ModulationAllpass::coefficientAt (double timeInSeconds) noexcept
{
    const double sine = std::sin (static_cast<double> (EngineConstants::twoPi) * timeInSeconds);
    const auto sweep = static_cast<float> ((sine + 1.0) * 0.5);
    // Sweep 0 gives 0 and sweep 1 gives 1/11 - 1, about -0.909, so the magnitude stays below 1.
    return 1.0f / (sweep * 10.0f + 1.0f) - 1.0f;
}

} // namespace morvetta
