/*
 * Turns dry samples into a detector signal, then multiplies the wet signal by the gain found in
 * the sidechain lane and adds the dry to it. detect has to read left and right before process runs
 * on them, because process overwrites them with the output. The mix last followed carries over
 * from one stretch to the next.
 */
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
    // The peak threshold sits 4 dB above the RMS one: -20 gives -16, and the highest setting, -4,
    // gives 0 dB.
    sidechain.setPeakThreshold (threshold + 4.0f);
    sidechain.setRmsThreshold (threshold);
}

void OutputStage::detect (const float* left, const float* right, float* detector, int count) noexcept
{
    for (int i = 0; i < count; ++i)
        detector[i] = std::max (std::abs (left[i]), std::abs (right[i]));
}

namespace
{
// The mix gains as factors: a side that the law leaves alone is multiplied by 1, which
// changes no bit of it.
MORVETTA_BUILT_INTO_CALLER void mixDuckAndAdd (float* __restrict wetL,
                                               float* __restrict wetR,
                                               float* __restrict left,
                                               float* __restrict right,
                                               const LimiterLanes::Values* gains,
                                               int count,
                                               float wetGain,
                                               float dryGain) noexcept
{
    for (int i = 0; i < count; ++i)
    {
        left[i] *= dryGain;
        right[i] *= dryGain;
        const float duck = gains[i].lane[LimiterLanes::sidechain];
        // The wet buffers are scaled in place too, so on return they hold the ducked wet signal.
        wetL[i] = wetL[i] * wetGain * duck;
        wetR[i] = wetR[i] * wetGain * duck;
        left[i] = left[i] + wetL[i];
        right[i] = right[i] + wetR[i];
    }
}
} // namespace

void OutputStage::process (float* wetL, float* wetR, float* left, float* right, const LimiterLanes& lanes, int count, LimiterActivity& activity, bool vectorised) noexcept
{
    LimiterActivity::raise (activity.sidechainPeakActivity, lanes.largestPeakActivity().lane[LimiterLanes::sidechain]);
    LimiterActivity::raise (activity.sidechainRmsActivity, lanes.largestRmsActivity().lane[LimiterLanes::sidechain]);

    const auto mix = inputs.mix;
    // followedMix starts at -1, outside the parameter's 0 to 100, so the gains are formed below
    // before this path can use them.
    if (vectorised && mix.heldAt (followedMix.mix, count))
        return mixDuckAndAdd (wetL, wetR, left, right, &lanes.gainAt (0), count, followedMix.wetGain(), followedMix.dryGain());

    auto mixGains = followedMix;
    for (int i = 0; i < count; ++i)
    {
        mixGains.follow (mix.get());
        mixDuckAndAdd (wetL + i, wetR + i, left + i, right + i, &lanes.gainAt (i), 1, mixGains.wetGain(), mixGains.dryGain());
    }

    followedMix = mixGains;
}

void OutputStage::MixGains::follow (float newMix) noexcept
{
    if (newMix == mix)
        return;

    mix = newMix;
    // Mix 32 gives wet 0.64 and dry 1.36, but dryGain returns 1 there; mix 75 gives dry 0.5 with
    // wetGain 1. At 50 both are 1.
    wet = mix / 50.0f;
    dry = (100.0f - mix) / 50.0f;
}

} // namespace morvetta
