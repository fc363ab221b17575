/*
 * Checks how a grain's delay in samples is worked out from its algorithm, its fixed and variable
 * milliseconds, the transport time and the previous delay. Each test prepares a GrainPositions at
 * 44.1 kHz, describes a grain with start and passes it to delayFor along with a seeded random
 * generator. The random algorithms are judged by their range and their draws, the sweeps by their
 * place at given times, and marching by feeding each delay into the next call.
 */
#include "engine/GrainPositions.h"

#include <gtest/gtest.h>

namespace morvetta
{
namespace
{

using Side = GrainPositions::TapSide;

GrainPositions at44100()
{
    GrainPositions positions;
    positions.prepare (44100.0);
    return positions;
}

// The parameters are ordered for convenience and differ from the struct, which takes previous
// before time. A previous of -1 means that no grain came before.
GrainPositions::GrainStart start (int algorithm, float fixedMs, float variableMs, double time = 0.0, int previous = -1)
{
    return { algorithm, fixedMs, variableMs, previous, time };
}

TEST (GrainPositionsTest, MillisecondsBecomeSamplesWithTheRateLessOne)
{
    const auto positions = at44100();
    EXPECT_EQ (positions.samples (1.0f), 44);
    EXPECT_EQ (positions.samples (6.0f), 264);
    // This row tells the rate less one from the full rate: 1400 ms gives 61738.6, cut to 61738,
    // where 44100 would give 61740. The 6 ms row shows that the fraction is cut and not rounded,
    // as 264.594 becomes 264.
    EXPECT_EQ (positions.samples (1400.0f), 61738);
}

TEST (GrainPositionsTest, RandomDelaysSpreadOverTheFixedPlusVariableRange)
{
    const auto positions = at44100();

    for (int algorithm : { GrainPositions::cleanRandom, GrainPositions::smoothRandom })
    {
        juce::Random random (11);
        int lowest = 1 << 30, highest = 0;

        // The range holds 221 different delays, so 20000 draws leave ample room for both ends to
        // turn up.
        for (int i = 0; i < 20000; ++i)
        {
            const int delay = positions.delayFor (Side::left, start (algorithm, 1.0f, 5.0f), random);
            lowest = std::min (lowest, delay);
            highest = std::max (highest, delay);
        }

        // The ends are the fixed 1 ms and the fixed plus variable 6 ms, and both must be reached
        // exactly.
        EXPECT_EQ (lowest, 44);
        EXPECT_EQ (highest, 264);
    }
}

TEST (GrainPositionsTest, EachRandomGrainDrawsExactlyOneNumber)
{
    const auto positions = at44100();

    for (int algorithm : { GrainPositions::cleanRandom, GrainPositions::smoothRandom, GrainPositions::marchingRandom })
    {
        // Both generators start from the same seed. After delayFor on one and a single nextFloat
        // on the other, their next integers agree if both have advanced equally far.
        juce::Random used (5), expected (5);
        positions.delayFor (Side::right, start (algorithm, 10.0f, 50.0f), used);
        expected.nextFloat();
        EXPECT_EQ (used.nextInt(), expected.nextInt()) << "algorithm " << algorithm;
    }
}

TEST (GrainPositionsTest, SweepsSitMidRangeAtTransportZero)
{
    const auto positions = at44100();
    juce::Random random (1);
    // At time 0 the sine is 0, which puts the sweep at half its range: 0.5 * 400 + 30 is 230 ms,
    // or 10142 samples.
    const int middle = positions.samples (0.5f * 400.0f + 30.0f);

    for (int algorithm : { GrainPositions::flangoid, GrainPositions::phasoid })
        for (auto side : { Side::left, Side::right })
            EXPECT_EQ (positions.delayFor (side, start (algorithm, 30.0f, 400.0f), random), middle);
}

TEST (GrainPositionsTest, PhasoidSidesMoveInOppositePhase)
{
    const auto positions = at44100();
    juce::Random random (1);
    const int fixed = positions.samples (30.0f);

    for (double t : { -0.3, -1.7, 0.45, 2.2 })
    {
        const int left = positions.delayFor (Side::left, start (GrainPositions::phasoid, 30.0f, 400.0f, t), random);
        const int right = positions.delayFor (Side::right, start (GrainPositions::phasoid, 30.0f, 400.0f, t), random);
        // What one side gains the other loses, so the sum stays at 460 ms, or 20285.54 samples.
        // Cutting fractions makes the expected sum 20283 and the delays' sum 20284 or 20285, hence
        // the tolerance.
        EXPECT_NEAR (left + right, 2 * fixed + positions.samples (400.0f), 3) << "t " << t;
    }
}

TEST (GrainPositionsTest, StoppedTransportFollowsSecondsSincePrepare)
{
    const auto positions = at44100();
    juce::Random random (1);
    // Half a second after prepare, t is -0.5: the left sweep is at sin (0.25 pi).
    const float u = static_cast<float> ((std::sin (0.25 * juce::MathConstants<double>::pi) + 1.0) * 0.5);
    // Here u is about 0.854, which gives 371.42 ms, or 16379 samples.
    EXPECT_NEAR (positions.delayFor (Side::left, start (GrainPositions::flangoid, 30.0f, 400.0f, -0.5), random),
                 positions.samples (u * 400.0f + 30.0f),
                 1);
}

TEST (GrainPositionsTest, MarchingStartsAtTheFixedDelayAndWrapsBelowIt)
{
    const auto positions = at44100();
    juce::Random random (9);
    const int fixed = positions.samples (100.0f);
    // The top of the range, fixed plus variable: 4630 samples against 4409 for the fixed delay.
    const int wrap = positions.samples (105.0f);

    int previous = -1;
    int wraps = 0;
    for (int i = 0; i < 400; ++i)
    {
        const int delay = positions.delayFor (Side::left, start (GrainPositions::marchingRandom, 100.0f, 5.0f, 0.0, previous), random);

        // The first grain has no predecessor to continue from, so it must start at or beyond the
        // fixed delay.
        if (previous < 0)
        {
            EXPECT_GE (delay, fixed);
        }

        EXPECT_GE (delay, 1);
        EXPECT_LE (delay, wrap);

        // Delays grow from grain to grain, so a smaller one shows that the march has wrapped, and
        // it must land at or below the fixed delay.
        if (previous >= 0 && delay < previous)
        {
            ++wraps;
            EXPECT_LE (delay, fixed);
        }
        previous = delay;
    }

    // Makes sure that the check inside the loop has really been exercised: 400 grains must wrap
    // more than once in every four on average.
    EXPECT_GT (wraps, 100);
}

TEST (GrainPositionsTest, AnAlgorithmOutsideTheListGivesNoDelay)
{
    const auto positions = at44100();
    juce::Random random (1);
    // 5 is the first number after the five algorithms.
    EXPECT_EQ (positions.delayFor (Side::left, start (5, 30.0f, 400.0f), random), GrainPositions::noDelay);
}

// The delays that spread at random are drawn afresh for each grain: the same draw gives the
// same delay whatever the last grain's delay and the time, another draw another delay.
TEST (GrainPositionsTest, SpreadAtRandomAreTheAlgorithmsWhoseDelaysFollowOnlyTheDraw)
{
    const auto positions = at44100();
    const std::pair<int, bool> algorithms[] {
        { GrainPositions::cleanRandom, true },
        { GrainPositions::smoothRandom, true },
        { GrainPositions::marchingRandom, false },
        { GrainPositions::flangoid, false },
        { GrainPositions::phasoid, false },
    };

    for (const auto& [algorithm, spreads] : algorithms)
    {
        // The first two generators share a seed and so give the same draw; the third gives
        // another.
        juce::Random first (5), same (5), other (6);
        const int delay = positions.delayFor (Side::left, start (algorithm, 10.0f, 50.0f), first);
        // Same draw as before, but with another time and another previous delay. Sweeps respond to
        // the time and marching to the previous delay.
        const int later = positions.delayFor (Side::left, start (algorithm, 10.0f, 50.0f, 0.37, 900), same);
        const int redrawn = positions.delayFor (Side::left, start (algorithm, 10.0f, 50.0f), other);

        EXPECT_EQ (GrainPositions::spreadsAtRandom (algorithm), spreads) << algorithm;
        // Compares the behaviour itself with the table, so that spreadsAtRandom cannot drift away
        // from what delayFor does.
        EXPECT_EQ (delay == later && delay != redrawn, spreads) << algorithm;
    }
}

} // namespace
} // namespace morvetta
