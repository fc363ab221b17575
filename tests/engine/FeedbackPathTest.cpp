/*
 * Checks the feedback path from its filters and limiters to the values written into the delay
 * lines, along with the modulation all-pass that can run in front of them. The processing is held
 * to reference results bit for bit on each path that availableVectorPaths() gives, because vector
 * code may not change a single rounding. Other tests work from known numbers: the slope of the
 * cuts, the crosstalk pair, the feedback gain and the all-pass coefficient. The settings are
 * written before updateFilters() or updateLimiters() is called, and state is carried between calls
 * unless a test is about starting from rest.
 */
#include "engine/FeedbackPath.h"
#include "engine/BareEngine.h"
#include "engine/ModulationAllpass.h"
#include "engine/VectorPathNames.h"
#include "support/SameBits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace morvetta
{
namespace
{

using test::sameBits;

// The framework's own filters, set up as the feedback path sets its six.
struct FrameworkFilters
{
    FrameworkFilters (double rate, int lowCut, int highCut, int eqHz, float eqCutDb, float eqWidth)
    {
        const auto peak = juce::IIRCoefficients::makePeakFilter (rate, eqHz, FeedbackFilterSettings::qForWidth (eqWidth), juce::Decibels::decibelsToGain (eqCutDb));
        for (int side = 0; side < 2; ++side)
        {
            highPass[side].setCoefficients (juce::IIRCoefficients::makeHighPass (rate, lowCut));
            lowPass[side].setCoefficients (juce::IIRCoefficients::makeLowPass (rate, highCut));
            equaliser[side].setCoefficients (peak);
        }
    }

    float process (int side, float x)
    {
        // High-pass, then low-pass, then equaliser. Another order would have nearly the same
        // response but round differently, and the comparison is by bits.
        return equaliser[side].processSingleSampleRaw (lowPass[side].processSingleSampleRaw (highPass[side].processSingleSampleRaw (x)));
    }

    juce::IIRFilter highPass[2], lowPass[2], equaliser[2];
};

// Runs each of its tests once per vector path; the path arrives through GetParam().
class FeedbackFiltersTest : public testing::TestWithParam<VectorPath>
{
};

// On every path both channels take the framework's per-sample step bit for bit, its snap of
// tiny outputs included (an impulse decays through it), with the state carried from one
// stretch to the next, in lanes or not.
TEST_P (FeedbackFiltersTest, MatchTheFrameworksFilters)
{
    test::EngineSettings settings;
    settings.lowCut = 200.0f;
    settings.highCut = 3000.0f;
    settings.fbEqFreq = 800.0f;
    settings.fbEqCut = -12.0f;
    settings.fbEqWidth = 0.5f;
    const auto inputs = settings.inputs();
    FeedbackPath path (inputs);
    path.prepare (48000.0);
    path.updateFilters();
    FrameworkFilters expected (48000.0, 200, 3000, 800, -12.0f, 0.5f);

    juce::Random random (5);
    for (int stretch = 0; stretch < 40; ++stretch)
    {
        float left[64], right[64];
        for (int i = 0; i < 64; ++i)
        {
            // Mostly silence after one impulse per side, so the outputs decay into the snap.
            left[i] = stretch == 0 && i == 0 ? 1.0f : (stretch > 30 ? 1.0e-9f * random.nextFloat() : 0.0f);
            // The right impulse is inverted, half as large and three samples later than the left,
            // so swapped or mixed channels would show. From stretch 31 on the inputs are noise
            // below 1e-9 in size, under the 1e-8 at which outputs snap to zero.
            right[i] = stretch == 0 && i == 3 ? -0.5f : (stretch > 30 ? -1.0e-9f * random.nextFloat() : 0.0f);
        }
        float inLeft[64], inRight[64];
        // filter() works in place, so the inputs are kept for the reference filters.
        std::copy (left, left + 64, inLeft);
        std::copy (right, right + 64, inRight);

        path.filter (left, right, 64, GetParam());

        for (int i = 0; i < 64; ++i)
        {
            ASSERT_TRUE (sameBits (left[i], expected.process (0, inLeft[i]))) << "stretch " << stretch << " sample " << i;
            ASSERT_TRUE (sameBits (right[i], expected.process (1, inRight[i]))) << "stretch " << stretch << " sample " << i;
        }
    }
}

// The fused pass gives the bits of its stages run one after another: the all-pass (when
// given), the filters, and the limiters on the filtered sums and the sidechain detector.
TEST_P (FeedbackFiltersTest, OnePassMatchesTheStagesInTurn)
{
    test::EngineSettings settings;
    settings.lowCut = 120.0f;
    settings.highCut = 6000.0f;
    settings.rmsLimit = -30.0f;
    settings.peakLimit = -6.0f;
    const auto inputs = settings.inputs();
    // Everything with state exists twice, since each side must carry its own history through all
    // the stretches.
    FeedbackPath fused (inputs), staged (inputs);
    RmsPeakLimiter fusedSide (1.5, 1.5), stagedSide (1.5, 1.5);
    ModulationAllpass fusedAllpass, stagedAllpass;
    for (auto* path : { &fused, &staged })
    {
        path->prepare (48000.0);
        path->updateLimiters();
        path->updateFilters();
    }
    fusedSide.prepare (48000.0);
    stagedSide.prepare (48000.0);

    LimiterLanes fusedLanes, stagedLanes;
    juce::Random random (11);
    for (int stretch = 0; stretch < 60; ++stretch)
    {
        // Lengths run from 1 to maxCount, so counts that do not fill whole vectors are covered as
        // well.
        const int count = 1 + random.nextInt (LimiterLanes::maxCount);
        // Every third stretch, beginning with the first, goes without the all-pass. It is
        // therefore switched off and on again many times, and both versions must restart it alike.
        const bool modulated = stretch % 3 != 0;
        const double time = 0.01 * stretch;
        float left[LimiterLanes::maxCount], right[LimiterLanes::maxCount], side[LimiterLanes::maxCount];
        for (int i = 0; i < count; ++i)
        {
            // Every fifth stretch is quiet, its audio within 0.0005 of zero instead of 1, so the
            // limiters meet sharp changes of level in both directions.
            const float level = stretch % 5 == 0 ? 0.001f : 2.0f;
            left[i] = level * (random.nextFloat() - 0.5f);
            right[i] = level * (random.nextFloat() - 0.5f);
            side[i] = level * random.nextFloat();
        }
        float stagedLeft[LimiterLanes::maxCount], stagedRight[LimiterLanes::maxCount];
        // Copied before the fused pass overwrites left and right. The sidechain is not copied: the
        // staged run reads the same array afterwards, so the fused pass must leave it as it was.
        std::copy (left, left + count, stagedLeft);
        std::copy (right, right + count, stagedRight);

        if (modulated)
            fusedAllpass.follow (time);
        else
            fusedAllpass.deactivate();
        fused.filterAndLimit (left, right, side, modulated ? &fusedAllpass : nullptr, fusedSide, fusedLanes, count, GetParam());

        // The time stays the same for the whole stretch, which matches the single follow() call on
        // the fused side.
        for (int i = 0; i < count && modulated; ++i)
            stagedAllpass.process (stagedLeft[i], stagedRight[i], time);
        if (! modulated)
            stagedAllpass.deactivate();
        staged.filter (stagedLeft, stagedRight, count, GetParam());
        stagedLanes.process ({ &staged.getLimiterL(), &staged.getLimiterR(), &stagedSide }, { stagedLeft, stagedRight, side }, count, GetParam());

        for (int i = 0; i < count; ++i)
        {
            ASSERT_TRUE (sameBits (left[i], stagedLeft[i]) && sameBits (right[i], stagedRight[i])) << "stretch " << stretch << " sample " << i;
            // Lanes 0, 1 and 2 are the left limiter, the right limiter and the sidechain detector,
            // in the order they are passed to the staged run.
            for (int lane = 0; lane < 3; ++lane)
            {
                ASSERT_TRUE (sameBits (fusedLanes.gainAt (i).lane[lane], stagedLanes.gainAt (i).lane[lane])) << "stretch " << stretch << " lane " << lane;
                ASSERT_TRUE (sameBits (fusedLanes.rmsActivityAt (i).lane[lane], stagedLanes.rmsActivityAt (i).lane[lane]));
                ASSERT_TRUE (sameBits (fusedLanes.peakActivityAt (i).lane[lane], stagedLanes.peakActivityAt (i).lane[lane]));
            }
        }
        // The limiters' own state must agree too, as the next stretch starts from it.
        ASSERT_TRUE (sameBits (fused.getLimiterL().getRmsGain(), staged.getLimiterL().getRmsGain()));
        ASSERT_TRUE (sameBits (fusedSide.getSmoothedPeakGain(), stagedSide.getSmoothedPeakGain()));
    }
}

INSTANTIATE_TEST_SUITE_P (Paths, FeedbackFiltersTest, testing::ValuesIn (availableVectorPaths()), vectorPathName);

// Each line takes its dry input plus its own side's wet signal times the feedback gain, less
// the other side's times the crosstalk; values with short binary forms keep every step exact.
TEST (FeedbackPathTest, LinesTakeTheDryInputAndTheScaledWetSignals)
{
    struct Row
    {
        float amount, density, xTalk, lineL, lineR;
    };

    const float wetL = 0.5f, wetR = 0.25f, inL = 0.125f, inR = -0.5f;
    // Amount 5 at density 1 is a gain of 0.5, so the first row gives 0.125 + 0.5 * 0.5 = 0.375 on
    // the left. With full crosstalk only the other side counts: 0.125 - 0.5 * 0.25 = 0. Amount 0
    // at density 2 is a gain of -0.25, so the left becomes 0.125 - 0.125 = 0. In the last row the
    // gain is 0, and the dry input passes whatever the crosstalk.
    const Row rows[] = { { 5.0f, 1.0f, 0.0f, 0.375f, -0.375f },
                         { 5.0f, 1.0f, 100.0f, 0.0f, -0.75f },
                         { 0.0f, 2.0f, 0.0f, 0.0f, -0.5625f },
                         { 0.0f, 1.0f, 50.0f, 0.125f, -0.5f } };

    for (const auto& row : rows)
    {
        test::EngineSettings settings;
        settings.amount = row.amount;
        settings.density = row.density;
        settings.xTalk = row.xTalk;
        const auto inputs = settings.inputs();
        FeedbackPath path (inputs);
        // The first write follows the settings; the second finds them held.
        for (bool vectorised : { false, true, true })
        {
            float lineL = 0.0f, lineR = 0.0f;
            path.writeLines (&wetL, &wetR, &inL, &inR, &lineL, &lineR, 1, vectorised);

            EXPECT_EQ (lineL, row.lineL) << row.amount << ", " << row.density << ", " << row.xTalk;
            EXPECT_EQ (lineR, row.lineR) << row.amount << ", " << row.density << ", " << row.xTalk;
        }
    }
}

// The cuts are second-order, 12 dB per octave, as the manual says: a steady sine through
// the filter stage, with the equaliser flat, loses what a second-order Butterworth corner
// loses at the sample rate, about 12 dB an octave past the corner and 24 dB two octaves past.
TEST (FeedbackPathTest, TheCutsFallTwelveDecibelsAnOctave)
{
    struct Row
    {
        int lowCut, highCut;
        double toneHz;
        bool highPass;
        float octavesPast;
    };
    // The cut that is not being measured lies far from the tone, so its own loss stays well inside
    // the tolerance.
    const Row rows[] = { { 1280, 16000, 640.0, true, 1.0f },
                         { 1280, 16000, 320.0, true, 2.0f },
                         { 500, 16000, 250.0, true, 1.0f },
                         { 20, 2000, 4000.0, false, 1.0f },
                         { 20, 1000, 4000.0, false, 2.0f } };
    constexpr double rate = 48000.0;

    for (const auto& row : rows)
    {
        test::EngineSettings settings;
        settings.lowCut = static_cast<float> (row.lowCut);
        settings.highCut = static_cast<float> (row.highCut);
        // At 0 dB the peak filter's numerator equals its denominator, so it leaves the tone's
        // level alone.
        settings.fbEqCut = 0.0f;
        const auto inputs = settings.inputs();
        FeedbackPath path (inputs);
        path.prepare (rate);
        path.updateFilters();

        // A second to settle, then a whole number of the tone's periods measured.
        const int settle = 48000, measured = 48000;
        std::vector<float> left (static_cast<size_t> (settle + measured)), right (left.size());
        for (size_t i = 0; i < left.size(); ++i)
            left[i] = right[i] = static_cast<float> (std::sin (2.0 * juce::MathConstants<double>::pi * row.toneHz * static_cast<double> (i) / rate));
        // The plain path is enough for the response, as the bit comparisons above hold the others
        // to the same output.
        path.filter (left.data(), right.data(), static_cast<int> (left.size()), VectorPath::plain);

        double power = 0.0;
        for (size_t i = static_cast<size_t> (settle); i < left.size(); ++i)
            power += static_cast<double> (left[i]) * left[i];
        // A full-scale sine has a mean square of 0.5, so dividing by that makes an unchanged tone
        // read 0 dB.
        const auto gainDb = 10.0 * std::log10 (power / measured / 0.5);

        // The Butterworth magnitude after the bilinear transform, from the warped ratio.
        const auto warped = [&] (double hz)
        { return std::tan (juce::MathConstants<double>::pi * hz / rate); };
        const auto ratio = row.highPass ? warped (row.lowCut) / warped (row.toneHz) : warped (row.toneHz) / warped (row.highCut);
        // A second-order Butterworth passes 1 / (1 + ratio^4) of the power. For 640 Hz under a
        // 1280 Hz low cut the warped ratio is about 2.004, which gives about -12.3 dB.
        const auto expectedDb = -10.0 * std::log10 (1.0 + std::pow (ratio, 4.0));
        const auto what = juce::String (row.toneHz) + " Hz through " + juce::String (row.lowCut) + " to " + juce::String (row.highCut) + " Hz";

        EXPECT_NEAR (gainDb, expectedDb, 0.1) << what;
        // The looser check is against the round figure of 12 dB an octave. It allows 1.6 dB per
        // octave because the true curve is not yet a straight line this near the corner.
        EXPECT_NEAR (gainDb, -12.0 * row.octavesPast, 1.6 * row.octavesPast) << what;
    }
}

TEST (FeedbackPathTest, CrosstalkIsAnEqualPowerPair)
{
    struct Row
    {
        float xTalk, cross, same;
    };

    // The pair is the sine and cosine of a quarter turn scaled by the percentage, so the squares
    // add up to 1: at 18 percent, 0.0778 + 0.9222.
    for (const auto& row : { Row { 0.0f, 0.0f, 1.0f }, Row { 18.0f, 0.278991f, 0.960294f }, Row { 50.0f, 0.707107f, 0.707107f }, Row { 100.0f, 1.0f, 0.0f } })
    {
        const auto gains = FeedbackPath::crosstalkFor (row.xTalk);
        EXPECT_NEAR (gains.cross, row.cross, 1.0e-6f) << row.xTalk;
        EXPECT_NEAR (gains.same, row.same, 1.0e-6f) << row.xTalk;
    }
}

TEST (FeedbackPathTest, FeedbackGainFallsAboveDensityOneAndMayInvert)
{
    struct Row
    {
        float amount, density, gain;
    };

    // The gain is a tenth of the amount, less 0.25 at density 2: 1.1 - 0.25 = 0.85 for amount 11.
    // Density 0.5 adds nothing, and small amounts at density 2 turn negative, which inverts the
    // feedback.
    for (const auto& row : { Row { 0.0f, 1.0f, 0.0f }, Row { 11.0f, 0.5f, 1.1f }, Row { 6.57f, 1.0f, 0.657f }, Row { 0.0f, 2.0f, -0.25f }, Row { 1.0f, 2.0f, -0.15f }, Row { 11.0f, 2.0f, 0.85f } })
        EXPECT_NEAR (FeedbackPath::feedbackGainFor (row.amount, row.density), row.gain, 1.0e-6f) << row.amount << " at density " << row.density;
}

TEST (ModulationAllpassTest, CoefficientSweepsBetweenZeroAndMinusTenElevenths)
{
    EXPECT_EQ (ModulationAllpass::coefficientAt (0.75), 0.0f);
    EXPECT_NEAR (ModulationAllpass::coefficientAt (0.25), 1.0f / 11.0f - 1.0f, 1.0e-6f);

    // The uneven step spreads the points over the sweep, negative times included. Only the lower
    // bound has slack for rounding; the coefficient may not rise above zero at all.
    for (double t = -3.0; t < 3.0; t += 0.0137)
    {
        const float a = ModulationAllpass::coefficientAt (t);
        EXPECT_LE (a, 0.0f);
        EXPECT_GE (a, 1.0f / 11.0f - 1.0f - 1.0e-6f);
    }
}

TEST (ModulationAllpassTest, ComingBackIntoUseStartsFromRest)
{
    ModulationAllpass used, fresh;
    float l = 0.7f, r = -0.3f;
    // Leaves non-zero history behind, which would leak into the next output if coming back into
    // use did not clear it.
    used.process (l, r, 0.1);
    used.deactivate();
    EXPECT_FALSE (used.isActive());

    float usedL = 0.25f, usedR = 0.5f, freshL = 0.25f, freshR = 0.5f;
    used.process (usedL, usedR, 0.4);
    fresh.process (freshL, freshR, 0.4);
    // Compared exactly, since a cleared all-pass does the same arithmetic as a new one.
    EXPECT_EQ (usedL, freshL);
    EXPECT_EQ (usedR, freshR);
}

TEST (ModulationAllpassTest, IsTheFirstOrderAllpassOfItsCoefficient)
{
    ModulationAllpass allpass;
    const float a = ModulationAllpass::coefficientAt (0.1);
    float previousIn = 0.0f, previousOut = 0.0f;

    for (float in : { 1.0f, 0.0f, -0.5f, 0.25f, 0.0f })
    {
        // The right side gets the negated input, so it must give the negated output; history
        // shared between the sides would break that.
        float l = in, r = -in;
        allpass.process (l, r, 0.1);
        // From rest, an input of 1 gives a, and the 0 after it gives 1 - a * a. The fixed time
        // keeps a constant through the sequence.
        EXPECT_NEAR (l, a * in + previousIn - a * previousOut, 1.0e-6f);
        EXPECT_NEAR (r, -l, 1.0e-6f);
        previousIn = in;
        // Takes the all-pass's own output rather than the expected one, so rounding differences do
        // not build up over the sequence.
        previousOut = l;
    }
}

} // namespace
} // namespace morvetta
