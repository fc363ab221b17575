#include "engine/OutputStage.h"

namespace morvetta
{

OutputStage::OutputStage (const EngineInputs& engineInputs) noexcept
    : inputs (engineInputs)
{
}

void OutputStage::takeSettings() noexcept
{
    const float threshold = inputs.threshold.get();
    sidechain.setHalfLife (inputs.release.get());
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
    ActivityPeak peak (activity.sidechainPeakActivity);
    ActivityPeak rms (activity.sidechainRmsActivity);
    auto mixGains = followedMix;
    const auto mix = inputs.mix;

    for (int i = 0; i < count; ++i)
    {
        mixGains.follow (mix.get());

        if (mixGains.mix < 50.0f)
        {
            wetL[i] *= mixGains.wet;
            wetR[i] *= mixGains.wet;
        }
        else if (mixGains.mix > 50.0f)
        {
            left[i] *= mixGains.dry;
            right[i] *= mixGains.dry;
        }

        peak.raise (lanes.peakActivityAt (i).lane[LimiterLanes::sidechain]);
        const float duck = lanes.gainAt (i).lane[LimiterLanes::sidechain];
        wetL[i] *= duck;
        wetR[i] *= duck;
        rms.raise (lanes.rmsActivityAt (i).lane[LimiterLanes::sidechain]);

        left[i] = left[i] + wetL[i];
        right[i] = right[i] + wetR[i];
    }

    followedMix = mixGains;
}

void OutputStage::MixGains::follow (float newMix) noexcept
{
    if (newMix == mix)
        return;

    mix = newMix;
    wet = mix / 50.0f;
    dry = (100.0f - mix) / 50.0f;
}

} // namespace morvetta
