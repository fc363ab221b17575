/*
 * Checks the limiter's arithmetic against worked figures, then holds its vector version to the
 * per-sample step bit for bit. The tests of a single limiter prepare it at 44100 Hz and read its
 * state back through getters; a gain read there reflects every sample processed since prepare. The
 * lane test sets up two matching groups of three limiters and gives both the same random input,
 * one group through LimiterLanes a stretch at a time, the other sample by sample.
 */
#include "engine/RmsPeakLimiter.h"
#include "engine/LimiterLanes.h"
#include "engine/VectorPathNames.h"
#include "support/SameBits.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <cmath>

namespace morvetta
{
namespace
{

using test::sameBits;

struct RateFigures
{
    // The time in which the gain climbs 3 dB: 100 ms is 4410 samples at 44100 Hz, and 1.0000783 to
    // the power 4410 is about 1.4125, which is 3 dB.
    double recoveryMs;
    double smoothingMs;
    float recoveryFactor;
    float smoothingSamples;
};

TEST (RmsPeakLimiterTest, RatesAt44100MatchTheTable)
{
    for (const auto& row : { RateFigures { 100.0, 1.0, 1.0000783f, 44.1f }, RateFigures { 1.5, 1.5, 1.0052349f, 66.15f } })
    {
        RmsPeakLimiter limiter (row.recoveryMs, row.smoothingMs);
        limiter.prepare (44100.0);
        EXPECT_NEAR (limiter.getRecoveryFactor(), row.recoveryFactor, 1.0e-7f);
        EXPECT_NEAR (limiter.getSmoothingSamples(), row.smoothingSamples, 1.0e-4f);
        // Decay and norm come from the half-life, not from the row, so both rows expect the same:
        // 100 ms is 4410 samples, and 0.5 to the power 1 / 4410 is 0.99984282.
        EXPECT_NEAR (limiter.getDecay(), 0.99984282f, 1.0e-7f);
        EXPECT_NEAR (limiter.getNorm(), 6361.0f, 1.0f);
    }
}

TEST (RmsPeakLimiterTest, ConstantFullScaleSettlesAtTheThresholds)
{
    RmsPeakLimiter limiter (100.0, 1.0);
    limiter.prepare (44100.0);

    // Five seconds are 50 half-lives, ample for the mean square to settle. The peak gain has no
    // such wait and must be exact from the first sample.
    for (int i = 0; i < 44100 * 5; ++i)
    {
        limiter.process (1.0f);
        ASSERT_EQ (limiter.getPeakGain(), 0.9772372f) << "sample " << i;
    }

    EXPECT_NEAR (limiter.getMeanSquare(), 1.0f, 1.0e-3f);
    // The starting RMS threshold is -20 dB, a power of 0.01; over a mean square of 1 its root
    // gives 0.1. That is below the peak gain, so it is the one applied.
    EXPECT_NEAR (limiter.getRmsGain(), 0.1f, 1.0e-4f);
    EXPECT_NEAR (limiter.getSmoothedPeakGain(), 0.9772372f, 1.0e-5f);
    EXPECT_FLOAT_EQ (limiter.getAppliedGain(), limiter.getRmsGain());
    EXPECT_FLOAT_EQ (limiter.getRmsActivity(), 1.0f);
}

// The whole travel of the knobs limits: a threshold at -60 dB lets a signal through at
// -60 dB rather than muting it, as JUCE's -100 dB floor on the doubled decibels did.
TEST (RmsPeakLimiterTest, TheThresholdPowerFollowsTheDecibelsOverTheWholeRange)
{
    for (const float dB : { -80.0f, -60.0f, -50.0f, -49.0f, -20.0f, -4.0f })
    {
        SCOPED_TRACE (dB);
        RmsPeakLimiter limiter (100.0, 1.0);
        limiter.prepare (44100.0);
        limiter.setRmsThreshold (dB);
        // The tolerance scales with the expected power, because at -80 dB that is only 1e-8 and a
        // fixed 1e-6 would accept zero.
        EXPECT_NEAR (limiter.getRmsThresholdPower(), std::pow (10.0, dB / 10.0), 1.0e-6 * std::pow (10.0, dB / 10.0));

        for (int i = 0; i < 44100 * 5; ++i)
            limiter.process (1.0f);
        EXPECT_NEAR (limiter.getRmsGain(), std::pow (10.0, dB / 20.0), 1.0e-3 * std::pow (10.0, dB / 20.0));
    }
}

TEST (RmsPeakLimiterTest, OnePeakCutsAtOnceAndTheSmoothingFollows)
{
    RmsPeakLimiter limiter (100.0, 1.0);
    limiter.prepare (44100.0);
    limiter.setPeakThreshold (-6.0f);
    const float threshold = limiter.getPeakThreshold();

    limiter.process (2.0f * threshold);

    EXPECT_FLOAT_EQ (limiter.getPeakGain(), 0.5f);
    // One step covers 1 / 44.1 of the way from 1 to 0.5, so the smoothed gain is still about
    // 0.9887.
    EXPECT_FLOAT_EQ (limiter.getSmoothedPeakGain(), 1.0f - 0.5f / limiter.getSmoothingSamples());
}

TEST (RmsPeakLimiterTest, RecoveryOvershootsForOneSample)
{
    RmsPeakLimiter limiter (100.0, 1.0);
    limiter.prepare (44100.0);
    const float threshold = limiter.getPeakThreshold();

    // A cut of a hair below 1 recovers past 1 by about 0.0001 (plus the factor), then snaps to 1.
    limiter.process (threshold / 0.99995f);
    // The cut is 0.99995, and the recovery factor alone already lifts that to about 1.00003.
    ASSERT_LT (limiter.getPeakGain(), 1.0f);
    limiter.process (0.0f);
    EXPECT_GT (limiter.getPeakGain(), 1.0f);
    EXPECT_LT (limiter.getPeakGain(), 1.0002f);
    limiter.process (0.0f);
    EXPECT_EQ (limiter.getPeakGain(), 1.0f);
}

TEST (RmsPeakLimiterTest, SilenceLeavesBothGainsAtOne)
{
    RmsPeakLimiter limiter (1.5, 1.5);
    limiter.prepare (44100.0);
    limiter.process (4.0f);

    // One second is far longer than the peak recovery needs at 3 dB per 1.5 ms, so exact equality
    // with 1 can be asked for.
    for (int i = 0; i < 44100; ++i)
        limiter.process (0.0f);

    EXPECT_EQ (limiter.getRmsGain(), 1.0f);
    EXPECT_EQ (limiter.getPeakGain(), 1.0f);
    EXPECT_NEAR (limiter.getSmoothedPeakGain(), 1.0f, 1.0e-5f);
    EXPECT_NEAR (limiter.getPeakActivity(), 0.0f, 1.0e-4f);
}

TEST (RmsPeakLimiterTest, HalfLifeChangeKeepsTheMeasuredMeanSquare)
{
    RmsPeakLimiter limiter (1.5, 1.5);
    limiter.prepare (44100.0);

    for (int i = 0; i < 44100 * 3; ++i)
        limiter.process (0.5f);

    const float before = limiter.getRmsGain();
    // The mean square is 0.25 here, a gain of 0.2. Four times the half-life means about four times
    // the norm, so a running sum left unscaled would read a quarter of the power and double the
    // gain.
    limiter.setHalfLife (400.0f);
    limiter.process (0.5f);

    EXPECT_NEAR (limiter.getRmsGain(), before, 1.0e-5f);
    EXPECT_NEAR (limiter.getDecay(), 0.99996070f, 1.0e-7f);
}

// The engine runs its three limiters in vector lanes; on every path the machine has, every
// lane must give the same bits as the instance's own per-sample step, through cuts,
// recoveries and RMS limiting.
class LimiterLanesTest : public testing::TestWithParam<VectorPath>
{
};

TEST_P (LimiterLanesTest, MatchThePerSampleStep)
{
    RmsPeakLimiter lanesLeft (100.0, 1.0), lanesRight (100.0, 1.0), lanesSide (1.5, 1.5);
    RmsPeakLimiter left (100.0, 1.0), right (100.0, 1.0), side (1.5, 1.5);
    const float settings[3][3] = { { -20.0f, -0.2f, 100.0f }, { -50.0f, -12.0f, 100.0f }, { -30.0f, -26.0f, 40.0f } };
    RmsPeakLimiter* all[] = { &lanesLeft, &lanesRight, &lanesSide, &left, &right, &side };

    // Limiters k and k + 3 get the same row: RMS threshold, peak threshold, half-life.
    for (int k = 0; k < 6; ++k)
    {
        all[k]->setRmsThreshold (settings[k % 3][0]);
        all[k]->setPeakThreshold (settings[k % 3][1]);
        all[k]->setHalfLife (settings[k % 3][2]);
        all[k]->prepare (48000.0);
    }

    juce::Random random (3);
    LimiterLanes lanes;
    std::array<std::array<float, LimiterLanes::maxCount>, 3> detectors {};

    for (int stretch = 0; stretch < 200; ++stretch)
    {
        const int count = 1 + random.nextInt (LimiterLanes::maxCount);
        // Every seventh stretch is silent, which lets the gains recover between cuts.
        const float level = stretch % 7 == 0 ? 0.0f : random.nextFloat() * 2.0f;
        for (auto& detector : detectors)
            for (int i = 0; i < count; ++i)
                detector[static_cast<std::size_t> (i)] = level * (random.nextFloat() - 0.5f);

        // The whole stretch runs before the scalar group replays it. No limiter is reset between
        // stretches, so a wrong state left at the end of one shows up in the next.
        lanes.process ({ &lanesLeft, &lanesRight, &lanesSide }, { detectors[0].data(), detectors[1].data(), detectors[2].data() }, count, GetParam());

        for (int i = 0; i < count; ++i)
        {
            RmsPeakLimiter* scalar[] = { &left, &right, &side };
            for (int lane = 0; lane < 3; ++lane)
            {
                scalar[lane]->process (detectors[static_cast<std::size_t> (lane)][static_cast<std::size_t> (i)]);
                ASSERT_TRUE (sameBits (lanes.gainAt (i).lane[lane], scalar[lane]->getAppliedGain())) << "stretch " << stretch << " lane " << lane;
                ASSERT_TRUE (sameBits (lanes.rmsActivityAt (i).lane[lane], scalar[lane]->getRmsActivity()));
                ASSERT_TRUE (sameBits (lanes.peakActivityAt (i).lane[lane], scalar[lane]->getPeakActivity()));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P (Paths, LimiterLanesTest, testing::ValuesIn (availableVectorPaths()), vectorPathName);

} // namespace
} // namespace morvetta
