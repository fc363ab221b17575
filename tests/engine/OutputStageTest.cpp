/*
 * Drives an OutputStage by hand and compares its results exactly, without tolerance. Settings are
 * taken before the stage is prepared, the dry input is turned into a detector signal, and the
 * limiter lanes run on that signal before process reads their gains.
 */
#include "engine/OutputStage.h"
#include "engine/BareEngine.h"

#include <gtest/gtest.h>

namespace morvetta::test
{
namespace
{

TEST (OutputStageTest, TheSidechainTakesThresholdPlusFourAndTheRelease)
{
    EngineSettings settings;
    settings.threshold = -30.0f;
    settings.release = 250.0f;
    const auto inputs = settings.inputs();
    OutputStage stage (inputs);
    stage.takeSettings();
    stage.prepare (48000.0);

    // Only the decay is read from this limiter, so its half-life and sample rate must match the
    // stage's for the exact comparison to hold.
    RmsPeakLimiter expected (1.5, 1.5);
    expected.setHalfLife (250.0f);
    expected.prepare (48000.0);

    EXPECT_EQ (stage.getSidechain().getPeakThreshold(), juce::Decibels::decibelsToGain (-26.0f));
    // A power in decibels is twice the level: -30 dB is a gain of about 0.0316, whose square is
    // 0.001, the gain at -60 dB.
    EXPECT_EQ (stage.getSidechain().getRmsThresholdPower(), juce::Decibels::decibelsToGain (-60.0f));
    EXPECT_EQ (stage.getSidechain().getDecay(), expected.getDecay());
}

// Per sample: the mix gain on the wet (below 50) or on the dry (above 50), then the
// sidechain's gain on the wet, then wet added to dry; the activity levels keep the peak.
TEST (OutputStageTest, MixesThenDucksTheWetAndAddsItToTheDry)
{
    constexpr int count = 4;
    const float dry[count] = { 0.9f, -0.6f, 0.3f, 0.0f };
    const float wet[count] = { 0.25f, 0.5f, -0.75f, 1.0f };

    for (float mix : { 0.0f, 25.0f, 50.0f, 75.0f, 100.0f })
        for (bool vectorised : { false, true })
        {
            EngineSettings settings;
            settings.mix = mix;
            // The peak threshold becomes -8 dB, a gain of about 0.398, so the first dry sample of
            // 0.9 must pull the sidechain down.
            settings.threshold = -12.0f;
            const auto inputs = settings.inputs();
            OutputStage stage (inputs);
            stage.takeSettings();
            stage.prepare (48000.0);

            float detector[count];
            OutputStage::detect (dry, dry, detector, count);
            LimiterLanes lanes;
            // Fills the two lanes that this test doesn't read.
            RmsPeakLimiter unused (100.0, 1.0);
            lanes.process ({ &unused, &unused, &stage.getSidechain() }, { detector, detector, detector }, count, fastestVectorPath());

            float wetL[count], wetR[count], left[count], right[count];
            for (int i = 0; i < count; ++i)
            {
                wetL[i] = wet[i];
                // The opposite sign lets the comparisons catch swapped wet channels.
                wetR[i] = -wet[i];
                left[i] = dry[i];
                right[i] = dry[i];
            }
            LimiterActivity activity;
            stage.process (wetL, wetR, left, right, lanes, count, activity, vectorised);

            const float wetGain = mix < 50.0f ? mix / 50.0f : 1.0f;
            const float dryGain = mix > 50.0f ? (100.0f - mix) / 50.0f : 1.0f;
            float peakActivity = 0.0f;
            for (int i = 0; i < count; ++i)
            {
                const float duck = lanes.gainAt (i).lane[LimiterLanes::sidechain];
                peakActivity = std::max (peakActivity, lanes.peakActivityAt (i).lane[LimiterLanes::sidechain]);
                // The brackets fix the rounding: mix gain first, then duck. Another grouping could
                // differ in the last bit and fail.
                EXPECT_EQ (left[i], dry[i] * dryGain + (wet[i] * wetGain) * duck) << "mix " << mix << ", sample " << i;
                EXPECT_EQ (right[i], dry[i] * dryGain + (-wet[i] * wetGain) * duck) << "mix " << mix << ", sample " << i;
            }

            EXPECT_LT (lanes.gainAt (0).lane[LimiterLanes::sidechain], 1.0f) << "the first sample is over the threshold";
            EXPECT_EQ (activity.sidechainPeakActivity.load(), peakActivity);
            EXPECT_GT (activity.sidechainPeakActivity.load(), 0.0f);
        }
}

} // namespace
} // namespace morvetta::test
