#include "engine/FeedbackPath.h"
#include "engine/ModulationAllpass.h"

#include <gtest/gtest.h>

namespace morvetta
{
namespace
{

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
