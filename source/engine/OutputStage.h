#pragma once

#include "engine/FeedbackPath.h"

namespace morvetta
{

// Ducks the wet signal by a limiter that listens to the dry input, mixes wet and dry and
// writes the result back into the host's samples.
class OutputStage
{
public:
    explicit OutputStage (const MorvettaParameters& parameters) noexcept;

    void takeSettings() noexcept;
    void prepare (double sampleRate) noexcept { sidechain.prepare (sampleRate); }

    // left and right hold the dry input on entry and the output on return.
    void process (float* wetL, float* wetR, float* left, float* right, int count, LimiterActivity& activity) noexcept;

    const RmsPeakLimiter& getSidechain() const noexcept { return sidechain; }

private:
    const MorvettaParameters& parameters;
    RmsPeakLimiter sidechain { 1.5, 1.5 };
};

} // namespace morvetta
