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

void OutputStage::process (float* wetL, float* wetR, float* left, float* right, int count, LimiterActivity& activity) noexcept
{
    auto limiter = sidechain;
    FeedbackPath::ActivityPeak peak (activity.sidechainPeakActivity);
    FeedbackPath::ActivityPeak rms (activity.sidechainRmsActivity);

    for (int i = 0; i < count; ++i)
    {
        // The detector hears the dry input before the dry gain.
        limiter.process (std::max (std::abs (left[i]), std::abs (right[i])));

        if (const float mix = parameters.mix->get(); mix < 50.0f)
        {
            const float wetGain = mix / 50.0f;
            wetL[i] *= wetGain;
            wetR[i] *= wetGain;
        }
        else if (mix > 50.0f)
        {
            const float dryGain = (100.0f - mix) / 50.0f;
            left[i] *= dryGain;
            right[i] *= dryGain;
        }

        peak.raise (limiter.getPeakActivity());
        const float duck = limiter.getAppliedGain();
        wetL[i] *= duck;
        wetR[i] *= duck;
        rms.raise (limiter.getRmsActivity());

        left[i] = left[i] + wetL[i];
        right[i] = right[i] + wetR[i];
    }

    sidechain = limiter;
}

} // namespace morvetta
