/*
 * Runs whole renders through the engine and checks the sound that comes out, the state of its
 * grains and limiters, and that processing leaves the heap alone. Most tests build a fresh
 * EngineTestRig, set parameters, prepare again where a rate, block size or early choice matters,
 * and then compare renders or read levels. Comparing two rigs bit by bit works because rigs given
 * no seed draw the same grains, so a difference comes from the setting under test. The tests on
 * samples that are not finite use BareEngine instead, which leaves out the processor and its input
 * guard.
 */
#include "engine/BareEngine.h"
#include "engine/EngineTestRig.h"
#include "support/AllocationCounter.h"
#include "support/SameBits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace morvetta::test
{
namespace
{

// A single sample is enough: grains start on the first sample after prepare, and their delay is
// drawn at that moment.
TEST (MorvettaEngineTest, SweepsStartMidRangeWithTheTransportAtZero)
{
    for (int algorithm : { 3, 4 })
    {
        EngineTestRig rig (44100.0, true);
        rig.set (ids::algorithm, static_cast<float> (algorithm));
        // Preparing again after the choice of algorithm makes the next grain the first one, with
        // the new algorithm already in force.
        rig.processor.prepareToPlay (44100.0, 512);
        auto block = silence (1);
        rig.processBlock (block);

        // The very first grain already asks the play head: the sine sits at its midpoint.
        const int middle = rig.engine().getPositions().samples (31.0f + 414.0f / 2.0f);
        const auto& setA = rig.engine().getTapSetA();
        const auto& setB = rig.engine().getTapSetB();
        // Algorithm 3 starts a grain in both sets at once, but algorithm 4 starts them in turn, so
        // after one sample just one of its sets has a grain. The last slot tells which set that
        // is.
        const auto& first = algorithm == 4 ? (setA.getLastSlot() == 0 ? setA : setB) : setA;
        // The midpoint is 31 + 207 = 238 ms, about 10496 samples at 44.1 kHz; the tolerance of one
        // sample leaves room for rounding.
        EXPECT_NEAR (first.getDelay (0), middle, 1) << algorithm;
        if (algorithm == 3)
        {
            EXPECT_NEAR (setB.getDelay (0), middle, 1);
        }
    }
}

juce::AudioBuffer<float> flangoidFrom (bool playing, juce::int64 startSample)
{
    EngineTestRig rig (44100.0, playing);
    rig.set (ids::algorithm, 3.0f);
    rig.processor.prepareToPlay (44100.0, 512);
    // The position is set after prepare and before the first block, so the first grain already
    // sees it. The 66150 used below is 1.5 s at this rate.
    rig.playHead.timeInSamples = startSample;
    return rig.render (noiseBursts (88200, 44100.0, 3), 512);
}

// Flangoid, chosen before anything else ran, sweeps with the host's transport while it
// plays, and with the samples processed since prepare while it stands still.
TEST (MorvettaEngineTest, FlangoidFollowsAPlayingTransportFromTheStart)
{
    // The start position must matter while the transport plays and must not while it stands still.
    // Even from the same position 0, the two states must sound different.
    EXPECT_FALSE (identical (flangoidFrom (true, 0), flangoidFrom (true, 66150)));
    EXPECT_TRUE (identical (flangoidFrom (false, 0), flangoidFrom (false, 66150)));
    EXPECT_FALSE (identical (flangoidFrom (true, 0), flangoidFrom (false, 0)));
}

// The transport stands still here on purpose: while it plays, algorithm 2 does depend on the block
// size, as the next test shows.
TEST (MorvettaEngineTest, RenderDoesNotDependOnTheBlockSize)
{
    const auto input = noiseBursts (96000, 48000.0, 4);
    juce::AudioBuffer<float> first;

    // Apart from 1, none of these sizes divides the 96000 samples evenly, so block borders fall at
    // ever different places relative to the grain starts.
    for (int blockSize : { 512, 1, 13, 4096, 700 })
    {
        EngineTestRig rig (48000.0, false);
        rig.set (ids::algorithm, 2.0f);
        rig.processor.prepareToPlay (48000.0, blockSize);
        auto output = rig.render (input, blockSize);

        // The buffer is still empty on the first pass, so the render in blocks of 512 becomes the
        // reference for the other sizes.
        if (first.getNumSamples() == 0)
            first = output;
        else
            EXPECT_TRUE (identical (first, output)) << "block " << blockSize;
    }
}

// The grains read the transport once per block, at its start: the swept algorithms
// always, the modulated ones through their all-pass while the transport plays. So those
// renders depend on the block size, as the manual says; Clean Random's never does.
TEST (MorvettaEngineTest, SweptAndModulatedRendersDependOnTheBlockSizeAsTheManualSays)
{
    struct Row
    {
        int algorithm;
        bool playing;
        bool depends;
    };
    // Algorithm 1 appears with both outcomes, as only a playing transport makes it depend on the
    // block size. Algorithm 2 at a standstill is left to the test above.
    const Row rows[] = { { 0, false, false }, { 0, true, false }, { 1, false, false }, { 1, true, true }, { 2, true, true }, { 3, false, true }, { 3, true, true }, { 4, false, true }, { 4, true, true } };
    const auto input = noiseBursts (48000, 48000.0, 9);

    for (const auto& row : rows)
    {
        // Each render gets its own rig, so that both begin with empty lines and the same draws and
        // differ in nothing but the block size.
        const auto renderIn = [&] (int blockSize)
        {
            EngineTestRig rig (48000.0, row.playing);
            rig.set (ids::algorithm, static_cast<float> (row.algorithm));
            rig.set (ids::size, 20.0f);
            rig.processor.prepareToPlay (48000.0, blockSize);
            return rig.render (input, blockSize);
        };
        // This checks both directions: a row marked false demands bit-equal renders, and a row
        // marked true fails if the renders agree.
        EXPECT_EQ (! identical (renderIn (512), renderIn (64)), row.depends) << "algorithm " << row.algorithm << (row.playing ? ", playing" : ", stopped");
    }
}

// Above density 1 the loop's gain is Feedback / 10 - (Density - 1) / 4: at Feedback 0 and
// the default density 1.4 a pulse's second echo has the opposite sign of its first, and X-Talk carries
// it to the other side; at density 1 there is no second echo at all.
TEST (MorvettaEngineTest, AtFeedbackZeroDensityAboveOneFeedsBackInverted)
{
    constexpr double rate = 48000.0;
    const auto at = [&] (double ms)
    { return static_cast<int> (ms * rate / 1000.0); };
    // The largest sample, by magnitude and with its sign, of each echo's span.
    struct Echoes
    {
        double firstLeft, secondLeft, secondRight;
    };
    // With 200 ms of fixed delay and at most 5 ms of variable delay, a pulse at 1000 to 1020 ms
    // echoes at about 1200 to 1225 ms, and once more through the loop at about 1400 to 1430 ms.
    // The spans measured below, 1150 to 1350 and 1350 to 1550 ms, therefore hold one echo each.
    const auto echoesOf = [&] (float density, float xTalk)
    {
        EngineTestRig rig (rate, false);
        for (const auto& [id, value] : { std::pair { ids::amount, 0.0f }, { ids::density, density }, { ids::xTalk, xTalk }, { ids::preDelay, 200.0f }, { ids::size, 5.0f }, { ids::mix, 100.0f }, { ids::lowCut, 20.0f }, { ids::highCut, 16000.0f }, { ids::threshold, -4.0f }, { ids::fbEqCut, 0.0f } })
            rig.set (id, value);
        rig.processor.prepareToPlay (rate, 512);
        // A smooth 20 ms pulse on the left, a second in, when the first grains have faded in.
        auto input = silence (at (1600.0));
        // The squared sine rises from 0 to 0.1 at 10 ms and falls back, so the pulse has no edge
        // and is positive throughout. An echo's sign then shows the sign of the gain it went
        // through.
        for (int i = 0; i < at (20.0); ++i)
            input.setSample (0, at (1000.0) + i, 0.1f * static_cast<float> (std::pow (std::sin (juce::MathConstants<double>::pi * i / at (20.0)), 2.0)));
        const auto output = rig.render (input, 512);
        const auto peak = [&] (int channel, double fromMs, double toMs)
        {
            double largest = 0.0;
            for (int i = at (fromMs); i < at (toMs); ++i)
                if (std::abs (output.getSample (channel, i)) > std::abs (largest))
                    largest = output.getSample (channel, i);
            return largest;
        };
        return Echoes { peak (0, 1150.0, 1350.0), peak (0, 1350.0, 1550.0), peak (1, 1350.0, 1550.0) };
    };

    // The loop gain is 0 / 10 - (1.4 - 1) / 4 = -0.1, so the second echo is a weak, inverted copy
    // of the first.
    const auto inverted = echoesOf (1.4f, 0.0f);
    EXPECT_GT (std::abs (inverted.firstLeft), 0.05);
    EXPECT_LT (inverted.secondLeft * inverted.firstLeft, 0.0);
    // The sign of the product means something only if the second echo is well above rounding
    // noise, hence this floor of one per cent.
    EXPECT_GT (std::abs (inverted.secondLeft), 0.01 * std::abs (inverted.firstLeft));
    // Without X-Talk nothing of a pulse on the left may reach the right, so the value is exactly
    // zero and needs no tolerance.
    EXPECT_EQ (inverted.secondRight, 0.0);

    const auto crossed = echoesOf (1.4f, 50.0f);
    EXPECT_GT (std::abs (crossed.secondRight), 0.01 * std::abs (crossed.firstLeft));

    // At density 1 the loop gain is 0. X-Talk stays on so that a second echo would be caught on
    // either side.
    const auto none = echoesOf (1.0f, 50.0f);
    EXPECT_GT (std::abs (none.firstLeft), 0.05);
    EXPECT_LT (std::abs (none.secondLeft) + std::abs (none.secondRight), 1.0e-4 * std::abs (none.firstLeft));
}

TEST (MorvettaEngineTest, AnEmptyBlockChangesNothing)
{
    const auto input = noiseBursts (30000, 44100.0, 2);
    EngineTestRig plain (44100.0, false), interrupted (44100.0, false);
    const auto expected = plain.render (input, 1000);

    juce::AudioBuffer<float> output (input);
    for (int start = 0; start < output.getNumSamples(); start += 1000)
    {
        // A zero-length view goes in before each of the 30 real blocks. It must not advance a
        // countdown, a smoother or a random draw, or the renders would drift apart.
        juce::AudioBuffer<float> empty (output.getArrayOfWritePointers(), 2, start, 0);
        interrupted.processBlock (empty);
        juce::AudioBuffer<float> block (output.getArrayOfWritePointers(), 2, start, 1000);
        interrupted.processBlock (block);
    }

    EXPECT_TRUE (identical (expected, output));
}

// At mix 50 both gains are 1, so subtracting the dry input from that render yields the pure wet
// signal. Each other mix is then predicted from the two: at 25 the output must be dry + 0.5 * wet,
// at 75 it must be 0.5 * dry + wet.
TEST (MorvettaEngineTest, WetDryLawIsLinearWithBothGainsAtOneInTheMiddle)
{
    const auto input = noiseBursts (44100, 44100.0, 8);
    EngineTestRig middle (44100.0, false);
    middle.set (ids::mix, 50.0f);
    const auto atMiddle = middle.render (input, 512);

    struct Row
    {
        float mix, dry, wet;
    };

    for (const auto& row : { Row { 0.0f, 1.0f, 0.0f }, Row { 25.0f, 1.0f, 0.5f }, Row { 75.0f, 0.5f, 1.0f }, Row { 100.0f, 0.0f, 1.0f } })
    {
        EngineTestRig rig (44100.0, false);
        rig.set (ids::mix, row.mix);
        const auto output = rig.render (input, 512);
        float worst = 0.0f;

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < input.getNumSamples(); ++i)
            {
                const float dry = input.getSample (channel, i);
                const float wet = atMiddle.getSample (channel, i) - dry;
                worst = std::max (worst, std::abs (output.getSample (channel, i) - (dry * row.dry + wet * row.wet)));
            }

        // The wet is recovered by a subtraction in float, which rounds, so the law is held to a
        // small tolerance and not to equal bits.
        EXPECT_LT (worst, 1.0e-5f) << "mix " << row.mix;
        // At mix 0 the output is the dry input itself (a -0 dry sample may come out as +0).
        if (row.mix == 0.0f)
        {
            // The comparison is by value, where -0 equals +0; comparing bits would fail on those
            // samples.
            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < input.getNumSamples(); ++i)
                    ASSERT_EQ (output.getSample (channel, i), input.getSample (channel, i));
        }
    }

    // A silent wet would satisfy every row above, so this makes sure that there was one.
    EXPECT_GT ((atMiddle.getRMSLevel (0, 0, 44100) - input.getRMSLevel (0, 0, 44100)), 0.0f);
}

TEST (MorvettaEngineTest, MixAtZeroStillFillsTheLines)
{
    EngineTestRig rig (44100.0, false);
    rig.set (ids::mix, 0.0f);
    auto input = noiseBursts (22050, 44100.0, 3);
    // The output is dropped; this call matters only for what it writes into the lines. With
    // silence as the next input, whatever sounds there must have been stored during it.
    rig.render (input, 512);

    rig.set (ids::mix, 100.0f);
    auto tail = rig.render (silence (22050), 512);
    EXPECT_GT (tail.getMagnitude (0, 22050), 1.0e-3f);
}

// Returns the sum of both channels' RMS levels over the second of the two seconds, once the grains
// and the gain have had time to settle. Input and seed are the same for each call, so two
// thresholds can be compared directly.
float wetEnergy (float threshold, float level)
{
    EngineTestRig rig (44100.0, false);
    rig.set (ids::mix, 100.0f);
    rig.set (ids::threshold, threshold);
    auto input = noiseBursts (88200, 44100.0, 6, level);
    const auto output = rig.render (input, 512);
    return output.getRMSLevel (0, 44100, 44100) + output.getRMSLevel (1, 44100, 44100);
}

TEST (MorvettaEngineTest, LoudDryInputDucksTheWetOutput)
{
    EXPECT_LT (wetEnergy (-40.0f, 0.5f), 0.5f * wetEnergy (-4.0f, 0.5f));
}

TEST (MorvettaEngineTest, QuietInputLeavesTheWetUntouched)
{
    EngineTestRig rig (44100.0, false);
    auto input = noiseBursts (44100, 44100.0, 6, 1.0e-5f);
    rig.render (input, 512);
    // The RMS gain must be exactly 1, as nothing is reduced at this level, while the applied gain
    // may differ from 1 by a tiny amount.
    EXPECT_EQ (rig.engine().getOutputStage().getSidechain().getRmsGain(), 1.0f);
    EXPECT_NEAR (rig.engine().getOutputStage().getSidechain().getAppliedGain(), 1.0f, 1.0e-5f);
}

TEST (MorvettaEngineTest, OneInputChannelPassesUnchanged)
{
    EngineTestRig rig (44100.0, false);
    // The rig was built for two inputs, so the layout is changed first and the processor prepared
    // again to take it up.
    rig.processor.setPlayConfigDetails (1, 2, 44100.0, 512);
    rig.processor.prepareToPlay (44100.0, 512);
    auto input = noiseBursts (44100, 44100.0, 1);
    const auto output = rig.render (input, 512);

    EXPECT_TRUE (sameBits (output.getReadPointer (0), input.getReadPointer (0), 44100));
    // The buffer comes in with noise in its second channel too, which is no input in this layout,
    // so it must be cleared and not passed on.
    EXPECT_EQ (output.getMagnitude (1, 0, 44100), 0.0f);
}

// Half the rate is 11025 Hz and 16000 Hz here, so the high cut of 16000 Hz lies above it in one
// case and exactly on it in the other. Feedback 11 puts the loop at its most demanding: with
// density 1.4 its gain is 1.1 - 0.1 = 1.
TEST (MorvettaEngineTest, FiltersStayStableWhereCornersReachHalfTheRate)
{
    for (double rate : { 22050.0, 32000.0 })
    {
        EngineTestRig rig (rate, false);
        rig.set (ids::highCut, 16000.0f);
        rig.set (ids::lowCut, 1280.0f);
        rig.set (ids::fbEqFreq, 6000.0f);
        rig.set (ids::amount, 11.0f);
        rig.set (ids::mix, 100.0f);
        const int length = static_cast<int> (rate * 4.0);
        const auto output = rig.render (noiseBursts (length, rate, 5), 512);

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < length; ++i)
                ASSERT_TRUE (std::isfinite (output.getSample (channel, i))) << rate;

        EXPECT_LT (output.getMagnitude (0, length), 4.0f) << rate;
        // Finite and bounded output could also be silence, so the second half must still sound.
        EXPECT_GT (output.getRMSLevel (0, length / 2, length / 2), 1.0e-3f) << rate;
    }
}

TEST (MorvettaEngineTest, UnsupportedRatesLeaveTheEngineUnpreparedAndPassing)
{
    // Zero, a negative rate and one far too high must each undo the preparation the rig already
    // had, not leave the old one running.
    for (double rate : { 0.0, -44100.0, 5.0e6 })
    {
        EngineTestRig rig (44100.0, false);
        rig.processor.prepareToPlay (rate, 512);
        EXPECT_FALSE (rig.engine().isPrepared()) << rate;

        const auto input = noiseBursts (8000, 44100.0, 1);
        EXPECT_TRUE (identical (rig.render (input, 512), input)) << rate;

        rig.processor.prepareToPlay (44100.0, 512);
        EXPECT_TRUE (rig.engine().isPrepared());
        // After a refused rate a valid one must bring the engine back, which shows as output that
        // differs from its input.
        EXPECT_FALSE (identical (rig.render (noiseBursts (44100, 44100.0, 1), 512), noiseBursts (44100, 44100.0, 1)));
    }
}

TEST (MorvettaEngineTest, BuffersThatCannotBeAllocatedLeaveTheEngineDry)
{
    EngineTestRig rig (44100.0, false);
    rig.render (noiseBursts (44100, 44100.0, 1), 512);
    {
        // Allocations fail just inside this scope, so the checks after it can allocate again. The
        // failure must stay within prepareToPlay, as an exception escaping here would fail the
        // test.
        const FailingAllocations outOfMemory;
        rig.processor.prepareToPlay (48000.0, 512);
    }
    EXPECT_FALSE (rig.engine().isPrepared());

    const auto input = noiseBursts (8000, 48000.0, 2);
    EXPECT_TRUE (identical (rig.render (input, 512), input));

    rig.processor.prepareToPlay (48000.0, 512);
    EXPECT_TRUE (rig.engine().isPrepared());
}

TEST (MorvettaEngineTest, BlocksBeforeAnyPrepareStayDry)
{
    // The processor is made directly, as the test needs one on which prepareToPlay was never
    // called.
    MorvettaAudioProcessor processor;
    const auto input = noiseBursts (4096, 44100.0, 1);
    juce::AudioBuffer<float> buffer (input);
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
    EXPECT_TRUE (identical (buffer, input));
}

TEST (MorvettaEngineTest, SeparateInstancesDrawDifferentGrains)
{
    const auto input = noiseBursts (44100, 44100.0, 1);
    MorvettaAudioProcessor first, second;
    juce::AudioBuffer<float> a (input), b (input);
    juce::MidiBuffer midi;

    // The block size announced is the whole second, as each processor gets its input in a single
    // block.
    for (auto* p : { &first, &second })
        p->prepareToPlay (44100.0, 44100);
    first.processBlock (a, midi);
    second.processBlock (b, midi);

    EXPECT_FALSE (identical (a, b));
}

TEST (MorvettaEngineTest, EqualSeedsGiveEqualRenders)
{
    const auto input = noiseBursts (44100, 44100.0, 1);
    EngineTestRig first (44100.0, false, 42), second (44100.0, false, 42);
    EXPECT_TRUE (identical (first.render (input, 512), second.render (input, 512)));
}

TEST (MorvettaEngineTest, LimitersRaiseTheActivityLevels)
{
    EngineTestRig rig (44100.0, false);
    rig.set (ids::amount, 11.0f);
    rig.set (ids::rmsLimit, -40.0f);
    rig.set (ids::threshold, -40.0f);
    rig.render (noiseBursts (88200, 44100.0, 2, 0.9f), 512);

    const auto& activity = rig.processor.getLimiterActivity();
    EXPECT_GT (activity.rmsLimitActivity.load(), 0.5f);
    EXPECT_GT (activity.sidechainRmsActivity.load(), 0.5f);
    EXPECT_GT (activity.sidechainPeakActivity.load(), 0.0f);
    // The level is a share, so even these extreme settings must not push it past 1.
    EXPECT_LE (activity.rmsLimitActivity.load(), 1.0f);
}

TEST (MorvettaEngineTest, ProcessingNeverAllocates)
{
    for (int algorithm = 0; algorithm < 5; ++algorithm)
    {
        EngineTestRig rig (48000.0, algorithm % 2 == 0);
        rig.set (ids::algorithm, static_cast<float> (algorithm));
        // Grain starts come every 48000 / 32 / 2 = 750 samples, about 128 per set in this run.
        // That is twice the 64 slots, so the ring also goes round and replaces grains while
        // allocations are counted.
        rig.set (ids::morphRate, 5.0f);
        rig.set (ids::density, 2.0f);
        rig.set (ids::fixSync, static_cast<float> (algorithm * 2));
        rig.playHead.bpm = 100.0 + 20.0 * algorithm;
        auto input = noiseBursts (96000, 48000.0, 3);
        juce::MidiBuffer midi;

        auto* freeze = findParameter (rig.processor, ids::freeze);
        // Counting starts here, after the rig, the input and the parameter lookup, so that the
        // set-up does not count.
        const AllocationCounter counter;
        // Freeze switches every ten blocks, or 100 ms, so its fades in both directions are
        // covered.
        for (int start = 0; start < input.getNumSamples(); start += 480)
        {
            // Quietly, as a host's automation does: notifying would allocate outside the engine.
            freeze->setValue ((start / 4800) % 2 == 1 ? 1.0f : 0.0f);
            juce::AudioBuffer<float> block (input.getArrayOfWritePointers(), 2, start, 480);
            rig.processor.processBlock (block, midi);
            // The processor is called directly and not through the rig, so the play head has to be
            // moved on by hand.
            rig.playHead.advance (480);
        }
        EXPECT_EQ (counter.count(), 0u) << "algorithm " << algorithm;
    }
}

// The engine alone, past the processor's input guard, with short delays, so that a sample
// that is not finite reaches the lines and the block's end zeroes what the block wrote.
juce::AudioBuffer<float> renderUnguarded (juce::AudioBuffer<float> buffer, int blockSize, bool sumsAhead, bool freezing)
{
    // The buffer comes by value and is processed in place, so the caller's input stays unchanged
    // for the next render.
    BareEngine bare (44100.0);
    bare.settings.preDelay = 1.0f;
    bare.settings.size = 5.0f;
    EngineSpeedups speedups;
    speedups.sumsAhead = sumsAhead;
    bare.engine.setSpeedups (speedups);
    bare.prepare();

    for (int start = 0; start < buffer.getNumSamples(); start += blockSize)
    {
        // Freezing, the writes fade in and out all through the blocks that hold bad samples.
        if (freezing)
            bare.settings.freeze = (start / 441) % 3 == 1 ? 1.0f : 0.0f;
        juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), 2, start, std::min (blockSize, buffer.getNumSamples() - start));
        bare.run (block);
    }
    return buffer;
}

// Sums formed past a block's end must not have read what that block wrote, as its end may
// still zero it: they give the bits of sums formed stretch by stretch.
TEST (MorvettaEngineTest, SumsFormedAheadReadNoLineSampleThatTheBlockEndZeroes)
{
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float infinity = std::numeric_limits<float>::infinity();

    for (int blockSize : { 512, 333, 37 })
    {
        // Late in a block, where the grains with the shortest delays (44 samples) read them
        // right after the block's end.
        auto input = noiseBursts (44100, 44100.0, 5);
        // A sample 40 before the end of a block is read by a delay of 44 samples 4 samples into
        // the next block, the one 30 before it after 14, and the one 10 before it after 34. Sums
        // formed ahead that far would pick up the bad value before the block's end has zeroed it.
        for (const auto& [block, beforeEnd, value] : { std::tuple { 20, 40, nan }, std::tuple { 41, 30, infinity }, std::tuple { 60, 10, -nan } })
            input.setSample (block % 2, (block + 1) * blockSize - beforeEnd, value);

        for (const bool freezing : { false, true })
        {
            const auto formedAhead = renderUnguarded (input, blockSize, true, freezing);
            // Two renders could agree and both be wrong, so the output must also be finite.
            EXPECT_TRUE (allFinite (formedAhead)) << "block " << blockSize << (freezing ? ", freezing" : "");
            EXPECT_TRUE (identical (formedAhead, renderUnguarded (input, blockSize, false, freezing))) << "block " << blockSize << (freezing ? ", freezing" : "");
        }
    }
}

TEST (MorvettaEngineTest, TheAllocationCounterSeesAllocations)
{
    // A counter that saw nothing would let the test for zero allocations pass whatever the engine
    // did. Here the vector object and its 16 elements take one allocation each, hence at least
    // two.
    const AllocationCounter counter;
    auto* block = new std::vector<float> (16);
    delete block;
    EXPECT_GE (counter.count(), 2u);
}

} // namespace
} // namespace morvetta::test
