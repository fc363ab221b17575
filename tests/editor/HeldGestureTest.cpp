#include "editor/HeldGesture.h"
#include "processor/MorvettaAudioProcessor.h"
#include "rules/ParameterTable.h"
#include "support/ParameterRecorder.h"
#include "support/SteppedGestureClock.h"

#include <gtest/gtest.h>

namespace
{
struct HeldGestureFixture : public ::testing::Test
{
    SteppedGestureClock clock;
    // A gesture is a processor's parameter's: JUCE asserts on one that belongs to none.
    MorvettaAudioProcessor processor;
    juce::AudioProcessorParameter& first = *morvetta::findParameter (processor, morvetta::ids::mix);
    juce::AudioProcessorParameter& second = *morvetta::findParameter (processor, morvetta::ids::amount);
};
} // namespace

// A gesture ends once what it waits for has come, and not a poll before; it ends once.
TEST_F (HeldGestureFixture, EndsWhenItsWaitIsOverAndNotBefore)
{
    // The clock moves to just before the end, then on to the end.
    struct Case
    {
        const char* name;
        bool steps;
        double almostMs;
        juce::uint64 almostBlocks;
        double overMs;
        juce::uint64 overBlocks;
    };
    const Case cases[] {
        { "steps", true, 299.0, 5, 1.0, 0 },
        { "next block", false, 50.0, 1, 0.0, 1 },
        { "no block comes", false, 99.0, 0, 1.0, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ParameterRecorder recorder (first);
        HeldGesture gesture (clock);
        gesture.begin (first);
        first.setValueNotifyingHost (0.7f);
        if (c.steps)
            gesture.endAfterSteps();
        else
            gesture.endAfterNextBlock();
        gesture.poll();

        clock.milliseconds += c.almostMs;
        clock.blocks += c.almostBlocks;
        gesture.poll();
        EXPECT_EQ (recorder.summary(), "begin value");
        EXPECT_TRUE (gesture.isOpen());

        clock.milliseconds += c.overMs;
        clock.blocks += c.overBlocks;
        gesture.poll();
        gesture.poll();
        EXPECT_EQ (recorder.summary(), "begin value end");
        EXPECT_FALSE (gesture.isOpen());
    }
}

// Steps of a burst carry the gesture on, each step moving its end; an edit still going on
// never times out.
TEST_F (HeldGestureFixture, EachStepOfABurstMovesTheEndAndAnOpenEditNeverEnds)
{
    ParameterRecorder recorder (first);
    HeldGesture gesture (clock);
    for (int step = 0; step < 4; ++step)
    {
        gesture.begin (first);
        first.setValueNotifyingHost (0.1f * static_cast<float> (step + 1));
        gesture.endAfterSteps();
        clock.milliseconds += 250.0;
        gesture.poll();
    }
    EXPECT_EQ (recorder.summary(), "begin value");
    clock.milliseconds += 50.0;
    gesture.poll();
    EXPECT_EQ (recorder.summary(), "begin value end");
    EXPECT_EQ (recorder.notifications, 4);

    ParameterRecorder dragged (second);
    gesture.begin (second);
    clock.milliseconds += 60000.0;
    clock.blocks += 100;
    gesture.poll();
    EXPECT_EQ (dragged.summary(), "begin");
    gesture.end();
    gesture.end();
    EXPECT_EQ (dragged.summary(), "begin end");
}

// An edit of another parameter ends the held gesture first, and a gesture held when the
// control goes away ends with it.
TEST_F (HeldGestureFixture, AnotherParameterOrTheEndOfTheControlEndsAHeldGesture)
{
    ParameterRecorder firstRecorder (first);
    ParameterRecorder secondRecorder (second);
    {
        HeldGesture gesture (clock);
        gesture.begin (first);
        gesture.endAfterSteps();
        gesture.begin (second);
        EXPECT_EQ (firstRecorder.summary(), "begin end");
        EXPECT_EQ (secondRecorder.summary(), "begin");
        gesture.endAfterNextBlock();
    }
    EXPECT_EQ (secondRecorder.summary(), "begin end");
}

// Two controls of one parameter (the Sync lamp and the synced knob) open its gesture once:
// the second carries on the first's, and the gesture ends once, when the second's ends.
TEST_F (HeldGestureFixture, TwoControlsOfOneParameterOpenItsGestureOnce)
{
    ParameterRecorder recorder (first);
    HeldGesture lamp (clock);
    HeldGesture knob (clock);

    lamp.begin (first);
    lamp.endAfterNextBlock();
    knob.begin (first);
    knob.endAfterSteps();
    EXPECT_EQ (recorder.summary(), "begin");
    EXPECT_FALSE (lamp.isOpen());

    clock.milliseconds += HeldGesture::blockWaitMs;
    lamp.poll();
    EXPECT_EQ (recorder.summary(), "begin");

    clock.milliseconds += HeldGesture::stepHoldMs;
    knob.poll();
    lamp.end();
    EXPECT_EQ (recorder.summary(), "begin end");
}
