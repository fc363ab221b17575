#pragma once

#include "engine/FeedbackPath.h"

namespace morvetta
{

// Ducks the wet signal by a limiter that listens to the dry input, mixes wet and dry and
// writes the result back into the host's samples.
class OutputStage
{
public:
    explicit OutputStage (const EngineInputs& inputs) noexcept;

    void takeSettings() noexcept;
    void prepare (double sampleRate) noexcept { sidechain.prepare (sampleRate); }

    // What the sidechain limiter hears: the larger magnitude of the two dry samples.
    static void detect (const float* left, const float* right, float* detector, int count) noexcept;

    // left and right hold the dry input on entry and the output on return; the lanes hold
    // the sidechain limiter's work on this stretch. Vectorised, the mix is first read for
    // every sample, and the stretch is mixed in vectors if it did not move.
    void process (float* wetL, float* wetR, float* left, float* right, const LimiterLanes& lanes, int count, LimiterActivity& activity, bool vectorised) noexcept;

    const RmsPeakLimiter& getSidechain() const noexcept { return sidechain; }
    RmsPeakLimiter& getSidechain() noexcept { return sidechain; }

private:
    const EngineInputs& inputs;
    RmsPeakLimiter sidechain { 1.5, 1.5 };

    // The wet/dry law: below 50 the wet signal fades, above it the dry; the gains are
    // formed again only when the mix moves.
    struct MixGains
    {
        float mix = -1.0f;
        float wet = 1.0f;
        float dry = 1.0f;

        void follow (float newMix) noexcept;
        float wetGain() const noexcept { return mix < 50.0f ? wet : 1.0f; }
        float dryGain() const noexcept { return mix > 50.0f ? dry : 1.0f; }
    };

    MixGains followedMix;
};

} // namespace morvetta
