#include "engine/EngineTestRig.h"

#include <gtest/gtest.h>

#include <cmath>

namespace morvetta::test
{
namespace
{

constexpr double rate = 48000.0;
constexpr int blockSize = 480;

// The wet signal alone, undimmed by the dry input's ducking (the inputs stay below its
// thresholds), so that the output is what the grains read.
void wetOnly (EngineTestRig& rig)
{
    rig.set (ids::mix, 100.0f);
    rig.set (ids::threshold, -4.0f);
}

// Renders in blocks, freeze on from `freezeAt` up to `releaseAt` (block starts).
juce::AudioBuffer<float> render (EngineTestRig& rig, const juce::AudioBuffer<float>& input, int freezeAt, int releaseAt)
{
    juce::AudioBuffer<float> output (input);
    for (int start = 0; start < output.getNumSamples(); start += blockSize)
    {
        rig.set (ids::freeze, start >= freezeAt && start < releaseAt ? 1.0f : 0.0f);
        juce::AudioBuffer<float> block (output.getArrayOfWritePointers(), 2, start, std::min (blockSize, output.getNumSamples() - start));
        rig.processBlock (block);
    }
    return output;
}

bool sameValues (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b, int from)
{
    for (int channel = 0; channel < 2; ++channel)
        for (int i = from; i < a.getNumSamples(); ++i)
            if (a.getSample (channel, i) != b.getSample (channel, i))
                return false;
    return true;
}

float rms (const juce::AudioBuffer<float>& buffer, int from, int to)
{
    return buffer.getRMSLevel (0, from, to - from);
}

// Once the writes have faded out, whatever comes in leaves the wet output as it is: the
// grains go on reading what the lines hold, for longer than the lines are.
TEST (MorvettaEngineFreezeTest, FrozenLinesHoldTheirTextureWhateverComesIn)
{
    const int freezeAt = 48000;
    const int changeAt = freezeAt + 960;
    const int length = 4 * 48000;
    const auto first = noiseBursts (length, rate, 1, 0.3f);
    auto second = first;
    const auto other = noiseBursts (length, rate, 2, 0.3f);
    for (int channel = 0; channel < 2; ++channel)
        second.copyFrom (channel, changeAt, other, channel, changeAt, length - changeAt);

    for (const bool frozen : { true, false })
    {
        SCOPED_TRACE (frozen ? "frozen" : "not frozen");
        EngineTestRig a (rate, false), b (rate, false);
        wetOnly (a);
        wetOnly (b);
        const int releaseAt = frozen ? length : freezeAt;
        const auto fromFirst = render (a, first, freezeAt, releaseAt);
        const auto fromSecond = render (b, second, freezeAt, releaseAt);

        EXPECT_EQ (sameValues (fromFirst, fromSecond, changeAt), frozen);
        // Still sounding two seconds on, louder than a quarter of what came before.
        EXPECT_GT (rms (fromFirst, 3 * 48000, length), 0.25f * rms (fromFirst, 24000, freezeAt));
    }
}

// A sustained sine (not a whole number of cycles in the lines' 1.5 s, so that an abrupt
// loop would jump) frozen, faded out while frozen, faded in again and released. The largest
// step from one wet sample to the next over the freeze, the loop's seams and the release
// stays within a quarter above that of the steady state before: the grains alone move the
// sine's level and phase, and a longer stretch of them reaches a few per cent higher, no
// more. Freezing and releasing abruptly leaves a jump of up to twice the sine's amplitude
// in the lines, which the grains read out as steps three times the steady ones.
TEST (MorvettaEngineFreezeTest, FreezingAndReleasingMakeNoClick)
{
    constexpr float margin = 1.25f;
    // At a peak of the sine, half a cycle away from the peak 1.5 s before.
    const int freezeAt = 156000;
    const int releaseAt = 7 * 48000;
    const int length = 9 * 48000;
    auto input = silence (length);
    for (int i = 0; i < length; ++i)
    {
        // The input fades away while frozen and comes back before the release.
        const double t = i / rate;
        const double level = t < 3.4 ? 1.0 : (t < 3.5 ? 0.5 + 0.5 * std::cos ((t - 3.4) * 10.0 * juce::MathConstants<double>::pi) : (t < 6.5 ? 0.0 : (t < 6.6 ? 0.5 - 0.5 * std::cos ((t - 6.5) * 10.0 * juce::MathConstants<double>::pi) : 1.0)));
        const auto x = static_cast<float> (0.25 * level * std::sin (2.0 * juce::MathConstants<double>::pi * 233.0 * t));
        input.setSample (0, i, x);
        input.setSample (1, i, x);
    }

    EngineTestRig rig (rate, false);
    wetOnly (rig);
    rig.set (ids::amount, 0.0f);
    // The RMS limiter would swell the wet wherever its level dips and comes back.
    rig.set (ids::rmsLimit, -4.0f);
    const auto output = render (rig, input, freezeAt, releaseAt);

    auto largestStep = [&output] (int from, int to)
    {
        float largest = 0.0f;
        for (int channel = 0; channel < 2; ++channel)
            for (int i = from + 1; i < to; ++i)
                largest = std::max (largest, std::abs (output.getSample (channel, i) - output.getSample (channel, i - 1)));
        return largest;
    };

    const float steady = largestStep (48000, freezeAt);
    EXPECT_GT (steady, 0.0f);
    EXPECT_LE (largestStep (freezeAt, length), margin * steady);
    // The frozen texture sounds on while no input comes, before the input returns.
    EXPECT_GT (rms (output, 216000, 312000), 0.25f * rms (output, 48000, freezeAt));
}

} // namespace
} // namespace morvetta::test
