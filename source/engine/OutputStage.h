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

    // dryL and dryR hold the dry input on entry and the output on return.
    void process (FeedbackPath::Stereo wet, float& dryL, float& dryR, LimiterActivity& activity) noexcept
    {
        sidechain.process (std::max (std::abs (dryL), std::abs (dryR)));

        if (const float mix = parameters.mix->get(); mix < 50.0f)
        {
            const float wetGain = mix / 50.0f;
            wet.left *= wetGain;
            wet.right *= wetGain;
        }
        else if (mix > 50.0f)
        {
            const float dryGain = (100.0f - mix) / 50.0f;
            dryL *= dryGain;
            dryR *= dryGain;
        }

        FeedbackPath::raise (activity.sidechainPeakActivity, sidechain.getPeakActivity());
        const float duck = sidechain.getAppliedGain();
        wet.left *= duck;
        wet.right *= duck;
        FeedbackPath::raise (activity.sidechainRmsActivity, sidechain.getRmsActivity());

        dryL = dryL + wet.left;
        dryR = dryR + wet.right;
    }

    const RmsPeakLimiter& getSidechain() const noexcept { return sidechain; }

private:
    const MorvettaParameters& parameters;
    RmsPeakLimiter sidechain { 1.5, 1.5 };
};

} // namespace morvetta
