/*
 * Renders noise with bad samples planted in it and compares the result with the same noise holding
 * zeros in their place. Each render builds a new rig with the same settings, so the planted
 * samples are the sole difference between two outputs. The last test goes past the input and
 * breaks a limiter inside a running engine, which must recover by itself.
 */
#include "engine/EngineTestRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace morvetta::test
{
namespace
{

constexpr double rate = 44100.0;
constexpr int length = 22050;
constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();

struct BadSamples
{
    const char* name;
    float value;
    int count;
};

// The finite entries matter as much as the others: 1e30 overflows a float once squared, and 1e6
// plus 1 lies just past the accepted limit. Floats near 1e6 are 0.0625 apart, so that sum is exact
// and does not round back to the limit.
const BadSamples badSamples[] = {
    { "NaN", nan, 1 },
    { "minus NaN", -nan, 1 },
    { "plus infinity", infinity, 1 },
    { "minus infinity", -infinity, 1 },
    { "1e30", 1.0e30f, 1 },
    { "minus 3.4e38", -3.4e38f, 1 },
    { "1e6 plus 1", 1.0e6f + 1.0f, 1 },
    { "100 NaNs", nan, 100 },
};

struct Case
{
    BadSamples bad;
    bool bothChannels;
    bool atBlockBoundary;
    int blockSize;
};

// Eight bad values, two channel choices, two positions and two block sizes make 64 cases.
std::vector<Case> cases()
{
    std::vector<Case> all;
    for (const auto& bad : badSamples)
        for (bool both : { false, true })
            for (bool boundary : { false, true })
                for (int blockSize : { 512, 37 })
                    all.push_back ({ bad, both, boundary, blockSize });
    return all;
}

// Noise on both channels, with the feedback and the all-pass running.
juce::AudioBuffer<float> noise()
{
    juce::Random random (5);
    juce::AudioBuffer<float> buffer (2, length);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < length; ++i)
            buffer.setSample (channel, i, random.nextFloat() - 0.5f);
    return buffer;
}

juce::AudioBuffer<float> render (const juce::AudioBuffer<float>& input, int blockSize)
{
    EngineTestRig rig (rate, true);
    rig.set ("algorithm", 1.0f);
    rig.set ("preDelay", 1.0f);
    rig.set ("size", 5.0f);
    return rig.render (input, blockSize);
}

// The input is taken by value, so the caller's noise stays as it was for the second render.
juce::AudioBuffer<float> withSamples (juce::AudioBuffer<float> input, int start, int count, bool bothChannels, float value)
{
    for (int channel = 0; channel < (bothChannels ? 2 : 1); ++channel)
        for (int i = start; i < start + count; ++i)
            input.setSample (channel, i, value);
    return input;
}

class SampleGuardTest : public ::testing::TestWithParam<Case>
{
};

TEST_P (SampleGuardTest, ABadSampleRendersAsAZero)
{
    const auto& c = GetParam();
    // Rounds the middle of the buffer down to a block start, then moves a third of a block in for
    // the inside cases. With blocks of 37 that is 297 * 37 = 10989, or 11001 inside; from there
    // 100 NaNs spread over four blocks.
    const int start = length / 2 / c.blockSize * c.blockSize + (c.atBlockBoundary ? 0 : c.blockSize / 3);
    const auto input = noise();

    const auto output = render (withSamples (input, start, c.bad.count, c.bothChannels, c.bad.value), c.blockSize);
    const auto expected = render (withSamples (input, start, c.bad.count, c.bothChannels, 0.0f), c.blockSize);

    EXPECT_TRUE (allFinite (output));
    EXPECT_TRUE (identical (output, expected));
}

INSTANTIATE_TEST_SUITE_P (Table,
                          SampleGuardTest,
                          ::testing::ValuesIn (cases()),
                          [] (const auto& testInfo)
                          {
                              const auto& c = testInfo.param;
                              auto name = juce::String (c.bad.name) + (c.bothChannels ? " both" : " left")
                                          + (c.atBlockBoundary ? " at boundary" : " inside") + " block " + juce::String (c.blockSize);
                              // GoogleTest accepts only letters, digits and underscores in these
                              // names, so the point in 3.4e38 is dropped and spaces become
                              // underscores, as in "minus_34e38_left_inside_block_37".
                              return name.retainCharacters ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ").replaceCharacter (' ', '_').toStdString();
                          });

TEST (SampleGuardLimitTest, SamplesUpToTheLimitPassUnchanged)
{
    const auto input = noise();

    for (float value : { 1.0e6f, -1.0e6f })
    {
        const auto output = render (withSamples (input, 3000, 1, false, value), 512);
        const auto zeroed = render (withSamples (input, 3000, 1, false, 0.0f), 512);

        EXPECT_TRUE (allFinite (output)) << value;
        // A guard that also zeroed the limit itself would make both renders equal.
        EXPECT_FALSE (identical (output, zeroed)) << value;
        // The dry share at mix 32 is the sample itself, plus the echoes.
        EXPECT_NEAR (output.getSample (0, 3000), value, 1.0f) << value;
    }
}

// A limiter whose state is broken (here through its own step with a detector sample the
// input guard would never let through) starts again at the end of the next block.
TEST (EngineStateGuardTest, ABrokenLimiterStateIsResetWithinTheBlock)
{
    for (float poison : { nan, infinity })
    {
        EngineTestRig rig (rate, true);
        auto input = noise();
        // Refers to the first 512 samples of input without copying them, so the engine works in
        // place; the second block continues at sample 512.
        juce::AudioBuffer<float> block (input.getArrayOfWritePointers(), 2, 0, 512);
        rig.processBlock (block);

        auto& sidechain = rig.processor.getEngine().getOutputStage().getSidechain();
        sidechain.process (poison);
        // Makes sure the poison took hold, as the checks below would otherwise pass without any
        // reset.
        ASSERT_FALSE (std::isfinite (sidechain.getMeanSquare())) << poison;

        juce::AudioBuffer<float> next (input.getArrayOfWritePointers(), 2, 512, 512);
        rig.processBlock (next);

        EXPECT_TRUE (allFinite (next)) << poison;
        EXPECT_TRUE (std::isfinite (sidechain.getMeanSquare())) << poison;
        // An infinite mean square would push the gain to 0, and the silence that follows is
        // finite, so the output check alone could miss it.
        EXPECT_GT (sidechain.getAppliedGain(), 0.0f) << poison;
    }
}

} // namespace
} // namespace morvetta::test
