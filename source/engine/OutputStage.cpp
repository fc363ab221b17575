#include "engine/OutputStage.h"

namespace morvetta
{

OutputStage::OutputStage (const MorvettaParameters& parameterSet) noexcept
    : parameters (parameterSet)
{
}

void OutputStage::takeSettings() noexcept
{
    const float threshold = parameters.threshold->get();
    sidechain.setHalfLife (parameters.release->get());
    sidechain.setPeakThreshold (threshold + 4.0f);
    sidechain.setRmsThreshold (threshold);
}

} // namespace morvetta
