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

void OutputStage::detect (const float* left, const float* right, float* detector, int count) noexcept
{
    for (int i = 0; i < count; ++i)
        detector[i] = std::max (std::abs (left[i]), std::abs (right[i]));
}

void OutputStage::process (float* wetL, float* wetR, float* left, float* right, const LimiterLanes& lanes, int count, LimiterActivity& activity) noexcept
{
    FeedbackPath::ActivityPeak peak (activity.sidechainPeakActivity);
    FeedbackPath::ActivityPeak rms (activity.sidechainRmsActivity);

    for (int i = 0; i < count; ++i)
    {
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

        peak.raise (lanes.peakActivityAt (i).lane[LimiterLanes::sidechain]);
        const float duck = lanes.gainAt (i).lane[LimiterLanes::sidechain];
        wetL[i] *= duck;
        wetR[i] *= duck;
        rms.raise (lanes.rmsActivityAt (i).lane[LimiterLanes::sidechain]);

        left[i] = left[i] + wetL[i];
        right[i] = right[i] + wetR[i];
    }
}

} // namespace morvetta
