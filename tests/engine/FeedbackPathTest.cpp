#include "engine/FeedbackPath.h"
#include "engine/BareEngine.h"
#include "engine/ModulationAllpass.h"
#include "engine/VectorPathNames.h"

#include <gtest/gtest.h>

#include <cstring>

namespace morvetta
{
namespace
{

bool sameBits (float a, float b)
{
    return std::memcmp (&a, &b, sizeof (float)) == 0;
}

// The framework's own filters, set up as the feedback path sets its six.
struct FrameworkFilters
{
    FrameworkFilters (double rate, int lowCut, int highCut, int eqHz, float eqCutDb, float eqWidth)
    {
        const auto peak = juce::IIRCoefficients::makePeakFilter (rate, eqHz, FeedbackPath::qForWidth (eqWidth), juce::Decibels::decibelsToGain (eqCutDb));
        for (int side = 0; side < 2; ++side)
        {
            highPass[side].setCoefficients (juce::IIRCoefficients::makeHighPass (rate, lowCut));
            lowPass[side].setCoefficients (juce::IIRCoefficients::makeLowPass (rate, highCut));
            equaliser[side].setCoefficients (peak);
        }
    }

    float process (int side, float x)
    {
        return equaliser[side].processSingleSampleRaw (lowPass[side].processSingleSampleRaw (highPass[side].processSingleSampleRaw (x)));
    }

    juce::IIRFilter highPass[2], lowPass[2], equaliser[2];
};

class FeedbackFiltersTest : public testing::TestWithParam<VectorPath>
{
};

// On every path both channels take the framework's per-sample step bit for bit, its snap of
// tiny outputs included (an impulse decays through it), with the state carried from one
// stretch to the next.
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
            right[i] = stretch == 0 && i == 3 ? -0.5f : (stretch > 30 ? -1.0e-9f * random.nextFloat() : 0.0f);
        }
        float inLeft[64], inRight[64];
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
        float lineL = 0.0f, lineR = 0.0f;
        path.writeLines (&wetL, &wetR, &inL, &inR, &lineL, &lineR, 1);

        EXPECT_EQ (lineL, row.lineL) << row.amount << ", " << row.density << ", " << row.xTalk;
        EXPECT_EQ (lineR, row.lineR) << row.amount << ", " << row.density << ", " << row.xTalk;
    }
}

TEST (FeedbackPathTest, PeakCutQFollowsTheWidthInOctaves)
{
    const std::pair<float, float> table[] = { { 0.1f, 14.424f }, { 0.5f, 2.871f }, { 1.0f, 1.4142f }, { 2.0f, 0.66667f } };

    for (const auto& [octaves, q] : table)
        EXPECT_NEAR (FeedbackPath::qForWidth (octaves), q, 5.0e-4f) << octaves << " octaves";
}

TEST (FeedbackPathTest, CrosstalkIsAnEqualPowerPair)
{
    struct Row
    {
        float xTalk, cross, same;
    };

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

    for (const auto& row : { Row { 0.0f, 1.0f, 0.0f }, Row { 11.0f, 0.5f, 1.1f }, Row { 6.57f, 1.0f, 0.657f }, Row { 0.0f, 2.0f, -0.25f }, Row { 1.0f, 2.0f, -0.15f }, Row { 11.0f, 2.0f, 0.85f } })
        EXPECT_NEAR (FeedbackPath::feedbackGainFor (row.amount, row.density), row.gain, 1.0e-6f) << row.amount << " at density " << row.density;
}

TEST (FeedbackPathTest, CornersAreHeldBelowHalfTheSampleRate)
{
    EXPECT_EQ (FeedbackPath::limitedFrequency (16000, 44100.0), 16000.0);
    EXPECT_LT (FeedbackPath::limitedFrequency (16000, 32000.0), 16000.0);
    EXPECT_LT (FeedbackPath::limitedFrequency (16000, 22050.0), 11025.0);
}

TEST (ModulationAllpassTest, CoefficientSweepsBetweenZeroAndMinusTenElevenths)
{
    EXPECT_EQ (ModulationAllpass::coefficientAt (0.75), 0.0f);
    EXPECT_NEAR (ModulationAllpass::coefficientAt (0.25), 1.0f / 11.0f - 1.0f, 1.0e-6f);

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
    used.process (l, r, 0.1);
    used.deactivate();
    EXPECT_FALSE (used.isActive());

    float usedL = 0.25f, usedR = 0.5f, freshL = 0.25f, freshR = 0.5f;
    used.process (usedL, usedR, 0.4);
    fresh.process (freshL, freshR, 0.4);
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
        float l = in, r = -in;
        allpass.process (l, r, 0.1);
        EXPECT_NEAR (l, a * in + previousIn - a * previousOut, 1.0e-6f);
        EXPECT_NEAR (r, -l, 1.0e-6f);
        previousIn = in;
        previousOut = l;
    }
}

} // namespace
} // namespace morvetta
