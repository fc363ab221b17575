/*
 * Drives a parameter knob without a window, by handing made-up mouse, wheel and key events
 * straight to its handlers, and checks what arrives at the parameter. The usual path runs from an
 * event through the slider's normalised value to the parameter, where a ParameterRecorder notes
 * the begin, value and end calls. The way back, from the parameter to the knob, is taken when a
 * test calls timerCallback. Time is the fixture's stepped clock, so a held gesture ends when a
 * test has moved milliseconds or blocks far enough and then polled, in that order. The second
 * fixture adds a sync choice that takes over the knob while it is not Off.
 */
#include "editor/LabledParameterSlider.h"
#include "processor/MorvettaAudioProcessor.h"
#include "support/FakePresetUAccess.h"
#include "support/ParameterRecorder.h"
#include "support/SteppedGestureClock.h"
#include "support/SyntheticMouse.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <limits>

namespace
{
// Finds the box by its type among the knob's children, so it relies on JUCE's slider showing its
// value in a child Label and takes the first one it meets.
juce::Label& valueBoxOf (juce::Slider& knob)
{
    for (auto* child : knob.getChildren())
        if (auto* box = dynamic_cast<juce::Label*> (child))
            return *box;

    // Throwing ends the running test with a failure that says why, where a reference to nothing
    // would crash it.
    throw std::runtime_error ("the knob has no value box");
}

// The empty braces zero the horizontal movement and the flags, which the struct would otherwise
// leave undefined; only the vertical movement is then filled in.
juce::MouseWheelDetails wheelBy (float amount)
{
    juce::MouseWheelDetails wheel {};
    wheel.deltaY = amount;
    return wheel;
}

const juce::ModifierKeys noButton;
const juce::ModifierKeys shift (juce::ModifierKeys::shiftModifier);

// Press, one move and release, all at x = 45. Screen y grows downwards, so a positive pixelsUp is
// subtracted: 20 moves from y = 50 to y = 30, and a negative amount drags down. The release is at
// the place of the move, so it adds no travel of its own.
void drag (juce::Slider& knob, float pixelsUp, juce::ModifierKeys keys = {})
{
    // The left button is added to the caller's keys, so that Shift or Ctrl comes with a held
    // button as in a real drag.
    const auto held = keys.withFlags (juce::ModifierKeys::leftButtonModifier);
    knob.mouseDown (mouseEventOn (knob, { 45.0f, 50.0f }, 1, false, held));
    knob.mouseDrag (mouseEventOn (knob, { 45.0f, 50.0f - pixelsUp }, 1, true, held));
    knob.mouseUp (mouseEventOn (knob, { 45.0f, 50.0f - pixelsUp }, 1, true, held));
}

void wheel (juce::Slider& knob, float amount, juce::ModifierKeys keys = {})
{
    knob.mouseWheelMove (mouseEventOn (knob, { 45.0f, 50.0f }, 1, false, keys), wheelBy (amount));
}

// Calls the handler directly, so the knob needs no keyboard focus. The answer whether the key was
// used is dropped; tests that need it call keyPressed themselves.
void press (juce::Slider& knob, int keyCode, juce::ModifierKeys keys = {})
{
    knob.keyPressed (juce::KeyPress (keyCode, keys, 0));
}

// Members are built in the order written and destroyed in reverse. A knob made inside a test goes
// first, while the clock, processor and presets it was given still exist.
struct KnobFixture : public ::testing::Test
{
    std::unique_ptr<LabledParameterSlider> makeKnob (juce::AudioProcessorParameterWithID* parameter)
    {
        // The length of 1024 keeps the parameter's name from being cut short in the caption.
        auto knob = std::make_unique<LabledParameterSlider> (&presets, new juce::Label ({}, parameter->getName (1024)), parameter, clock);
        // The size places the events' usual point, x = 45 and y = 50, in the horizontal middle and
        // inside the knob.
        knob->setBounds (0, 0, 90, 110);
        return knob;
    }

    // Lets every wait of a held gesture pass, and polls.
    void settle (LabledParameterSlider& knob)
    {
        // The hold after a step is the longest wait, 300 ms against 100 ms for a missing block, so
        // passing it covers both kinds.
        clock.milliseconds += HeldGesture::stepHoldMs;
        // Two blocks, because the first one to finish may have been running already when the edit
        // was made.
        clock.blocks += 2;
        knob.timerCallback();
    }

    SteppedGestureClock clock;
    MorvettaAudioProcessor processor;
    // Must stay below processor, which has to be built before its parameter set can be referred
    // to.
    const morvetta::MorvettaParameters& parameters = processor.getParameterSet();
    FakePresetUAccess presets;
};
} // namespace

TEST_F (KnobFixture, ShowsTheParameterAsNormalisedValueAndItsOwnText)
{
    // setValueNotifyingHost takes a normalised number, so the plain 31 ms is converted first.
    parameters.preDelay->setValueNotifyingHost (parameters.preDelay->convertTo0to1 (31.0f));
    auto knob = makeKnob (parameters.preDelay);

    EXPECT_EQ (knob->getName(), parameters.preDelay->getName (1024));
    EXPECT_EQ (knob->getCaption().getText(), parameters.preDelay->getName (1024));
    EXPECT_EQ (knob->getMinimum(), 0.0);
    EXPECT_EQ (knob->getMaximum(), 1.0);
    // No interval of the slider's own: it would round the normalised value to a grid the parameter
    // does not have.
    EXPECT_EQ (knob->getInterval(), 0.0);
    EXPECT_FLOAT_EQ (static_cast<float> (knob->getValue()), normalisedValue (*parameters.preDelay));
    EXPECT_EQ (knob->getTextFromValue (knob->getValue()), "31.00");
    // Typed text is read as the parameter's plain value and comes back normalised, so "100.00"
    // must not be taken as a slider value, which would be cut to 1.
    EXPECT_FLOAT_EQ (static_cast<float> (knob->getValueFromText ("100.00")), parameters.preDelay->convertTo0to1 (100.0f));
    EXPECT_EQ (knob->getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
    EXPECT_EQ (knob->getTextBoxPosition(), juce::Slider::TextBoxBelow);
    EXPECT_EQ (knob->getCaption().getJustificationType(), juce::Justification::centredBottom);
    EXPECT_EQ (knob->getCaption().getAttachedComponent(), knob.get());
}

// Five moves, at y = 45, 35, 25, 15 and 5, stand between one press and one release. A knob that
// opened a gesture for each move would count five begins.
TEST_F (KnobFixture, OneDragGivesOneGestureAroundTheValues)
{
    auto knob = makeKnob (parameters.amount);
    ParameterRecorder recorder (*parameters.amount);
    const float before = normalisedValue (*parameters.amount);

    knob->mouseDown (mouseEventOn (*knob, { 45.0f, 50.0f }));
    for (float y = 45.0f; y >= 5.0f; y -= 10.0f)
        knob->mouseDrag (mouseEventOn (*knob, { 45.0f, y }, 1, true));
    knob->mouseUp (mouseEventOn (*knob, { 45.0f, 5.0f }, 1, true));

    EXPECT_EQ (recorder.gestureBegins, 1);
    EXPECT_EQ (recorder.gestureEnds, 1);
    EXPECT_GT (normalisedValue (*parameters.amount), before);
    EXPECT_FLOAT_EQ (normalisedValue (*parameters.amount), static_cast<float> (knob->getValue()));
}

TEST_F (KnobFixture, ValuesSetFromCodeReachTheHostInAGestureOfTheirOwn)
{
    auto knob = makeKnob (parameters.mix);
    ParameterRecorder recorder (*parameters.mix);

    // The synchronous notification runs the knob's change handling before setValue returns, so the
    // next lines can check its effect at once.
    knob->setValue (0.25, juce::sendNotificationSync);

    EXPECT_FLOAT_EQ (normalisedValue (*parameters.mix), 0.25f);
    EXPECT_EQ (recorder.summary(), "begin value");
    // Blocks alone end this gesture, with no time passing: it waits for the next block as a typed
    // value does, not for the hold after a step.
    clock.blocks += 2;
    knob->timerCallback();
    EXPECT_EQ (recorder.summary(), "begin value end");
}

TEST_F (KnobFixture, HostAutomationMovesTheKnobAtTheNextPoll)
{
    auto knob = makeKnob (parameters.threshold);
    parameters.threshold->setValueNotifyingHost (0.8f);
    // The change does not move the knob straight away. It waits for the poll, which runs every 33
    // ms, about thirty times a second.
    EXPECT_NE (static_cast<float> (knob->getValue()), 0.8f);

    knob->timerCallback();

    EXPECT_FLOAT_EQ (static_cast<float> (knob->getValue()), 0.8f);
    EXPECT_EQ (knob->getTimerInterval(), 33);
}

// With "40.00" stored for the parameter the knob goes to 40 ms; with no stored text it goes to the
// parameter's default. The knob itself is first moved away to 0.9 so that the return shows.
TEST_F (KnobFixture, DoubleClickReturnsToTheCurrentPresetsValueElseTheDefault)
{
    struct Case
    {
        juce::String presetText;
        float expectedPlainValue;
    };
    const float defaultValue = parameters.preDelay->convertFrom0to1 (normalisedDefault (*parameters.preDelay));
    for (const auto& [presetText, expected] : { Case { "40.00", 40.0f }, Case { "", defaultValue } })
    {
        SCOPED_TRACE (presetText);
        // Both cases share the fixture's presets, so the first one's text must be gone before the
        // second, which stands for a preset without this parameter.
        presets.currentPresetTexts.clear();
        if (presetText.isNotEmpty())
            presets.currentPresetTexts.set (morvetta::ids::preDelay, presetText);
        auto knob = makeKnob (parameters.preDelay);
        knob->setValue (0.9, juce::sendNotificationSync);
        // Ends the gesture opened by setValue before the recorder starts. Otherwise the
        // double-click would carry that gesture on and the recorder would see no begin.
        settle (*knob);
        ParameterRecorder recorder (*parameters.preDelay);

        knob->mouseDoubleClick (mouseEventOn (*knob, { 45.0f, 50.0f }, 2));

        EXPECT_NEAR (parameters.preDelay->get(), expected, 1.0e-3f);
        // The value is already there but the gesture is still held; the end may come only after
        // the wait that settle lets pass.
        EXPECT_EQ (recorder.gestureEnds, 0);
        settle (*knob);
        EXPECT_EQ (recorder.gestureBegins, 1);
        EXPECT_EQ (recorder.gestureEnds, 1);
    }
}

TEST_F (KnobFixture, DisabledKnobIgnoresDoubleClick)
{
    auto knob = makeKnob (parameters.preDelay);
    knob->setValue (0.9, juce::sendNotificationSync);
    knob->setEnabled (false);

    knob->mouseDoubleClick (mouseEventOn (*knob, { 45.0f, 50.0f }, 2));

    EXPECT_FLOAT_EQ (normalisedValue (*parameters.preDelay), 0.9f);
}

TEST_F (KnobFixture, SkewMidPointSitsAtHalfTravel)
{
    auto knob = makeKnob (parameters.lowCut);
    knob->setSkewFactorFromMidPoint (0.2);

    EXPECT_NEAR (knob->proportionOfLengthToValue (0.5), 0.2, 1.0e-9);
    EXPECT_NEAR (knob->getSkewFactor(), 0.430677, 1.0e-6);
}

TEST_F (KnobFixture, EveryUserActionReachesTheHostInOneGesture)
{
    // Only a drag's gesture ends with the edit; the others stay open for a host in Touch mode.
    struct Action
    {
        const char* name;
        std::function<void (LabledParameterSlider&)> perform;
        // The record right after the action, before any time has passed. A drag has its end by
        // then, because releasing the button closes the gesture.
        const char* atOnce;
    };
    const Action actions[] {
        { "typed value", [] (LabledParameterSlider& knob)
          { valueBoxOf (knob).setText ("3.00", juce::sendNotificationSync); },
          "begin value" },
        { "wheel step", [] (LabledParameterSlider& knob)
          { wheel (knob, 0.5f); },
          "begin value" },
        { "arrow key", [] (LabledParameterSlider& knob)
          { press (knob, juce::KeyPress::upKey); },
          "begin value" },
        { "drag", [] (LabledParameterSlider& knob)
          { drag (knob, 20.0f); },
          "begin value end" },
        { "double-click", [] (LabledParameterSlider& knob)
          { knob.mouseDoubleClick (mouseEventOn (knob, { 45.0f, 50.0f }, 2)); },
          "begin value" },
        { "Alt-click",
          [] (LabledParameterSlider& knob)
          {
              // A press and release without movement, so the change of value can come only from
              // the click with Alt held.
              const juce::ModifierKeys altClick (juce::ModifierKeys::altModifier | juce::ModifierKeys::leftButtonModifier);
              knob.mouseDown (mouseEventOn (knob, { 45.0f, 50.0f }, 1, false, altClick));
              knob.mouseUp (mouseEventOn (knob, { 45.0f, 50.0f }, 1, false, altClick));
          },
          "begin value" },
    };

    for (const auto& action : actions)
    {
        SCOPED_TRACE (action.name);
        // Set before the knob and the recorder are made, so the knob starts from it and the record
        // stays empty. At 0.9 the upward actions still have room: 20 pixels add 0.08. Started at 1
        // they would change nothing.
        parameters.amount->setValueNotifyingHost (0.9f);
        auto knob = makeKnob (parameters.amount);
        ParameterRecorder recorder (*parameters.amount);

        action.perform (*knob);
        EXPECT_EQ (recorder.summary(), action.atOnce);
        settle (*knob);

        EXPECT_EQ (recorder.summary(), "begin value end");
        EXPECT_NE (normalisedValue (*parameters.amount), 0.9f);
        EXPECT_FLOAT_EQ (normalisedValue (*parameters.amount), static_cast<float> (knob->getValue()));
    }
}

// A burst of wheel notches or a held arrow key is one gesture, which ends 300 ms after
// its last step and not before, so that a host in Touch mode records the whole burst.
TEST_F (KnobFixture, ABurstOfStepsIsOneGestureEndingAfterItsLastStep)
{
    struct Case
    {
        const char* name;
        // The step number gives wheel events times of 1000, 2000 and 3000 ms. JUCE's slider skips
        // a wheel event that has the same time as the one before, so with equal times three
        // notches would count as one.
        std::function<void (LabledParameterSlider&, int step)> step;
    };
    const Case cases[] {
        { "wheel notches", [] (LabledParameterSlider& knob, int step)
          { knob.mouseWheelMove (mouseEventOn (knob, { 45.0f, 50.0f }, 1, false, noButton, juce::Time (1000 * (step + 1))), wheelBy (0.1f)); } },
        { "held arrow key", [] (LabledParameterSlider& knob, int)
          { press (knob, juce::KeyPress::upKey); } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        parameters.amount->setValueNotifyingHost (0.2f);
        auto knob = makeKnob (parameters.amount);
        ParameterRecorder recorder (*parameters.amount);

        for (int step = 0; step < 3; ++step)
        {
            c.step (*knob, step);
            // 200 ms between steps is less than the hold of 300 ms, so a gesture whose end moves
            // with each step stays open for the whole burst.
            clock.milliseconds += 200.0;
            // Blocks go by as well, which must not end a burst; a typed value would have ended
            // here.
            clock.blocks += 4;
            knob->timerCallback();
        }
        // The last step already lies 200 ms back. Adding 300 - 201 = 99 makes 299 ms, the last
        // moment at which the gesture must still be open, and the 1 ms added below reaches the
        // end.
        clock.milliseconds += HeldGesture::stepHoldMs - 201.0;
        knob->timerCallback();
        EXPECT_EQ (recorder.summary(), "begin value");
        EXPECT_EQ (recorder.notifications, 3);

        clock.milliseconds += 1.0;
        knob->timerCallback();
        // A second poll shows that the end is not sent again.
        knob->timerCallback();
        EXPECT_EQ (recorder.summary(), "begin value end");
        EXPECT_GT (normalisedValue (*parameters.amount), 0.2f);
    }
}

// A typed value's gesture lasts until a block that began after it has been processed, or
// 100 ms where no block comes.
TEST_F (KnobFixture, ATypedValueEndsAfterTheNextBlockOrAfterAWhileWithoutOne)
{
    struct Case
    {
        const char* name;
        double milliseconds;
        juce::uint64 blocks;
        // Whether the gesture is over after this much time and this many blocks. One finished
        // block is not enough, since it may have begun before the edit; two are. With no block the
        // limit lies between 99 and 100 ms.
        bool ended;
    };
    const Case cases[] {
        { "the block running", 10.0, 1, false },
        { "the next block", 10.0, 2, true },
        { "no block yet", 99.0, 0, false },
        { "no block for a while", 100.0, 0, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        parameters.preDelay->setValueNotifyingHost (0.9f);
        auto knob = makeKnob (parameters.preDelay);
        ParameterRecorder recorder (*parameters.preDelay);
        valueBoxOf (*knob).setText ("100.00", juce::sendNotificationSync);
        // Polls before the clock moves, as the editor's timer may do right after typing; nothing
        // may end yet.
        knob->timerCallback();

        clock.milliseconds += c.milliseconds;
        clock.blocks += c.blocks;
        knob->timerCallback();
        EXPECT_EQ (recorder.summary(), c.ended ? "begin value end" : "begin value");
        // Brings the open cases to their end and checks that those already ended do not send a
        // second one.
        settle (*knob);
        EXPECT_EQ (recorder.summary(), "begin value end");
    }
}

TEST_F (KnobFixture, ThePollShowsAutomationWithoutSendingItBack)
{
    auto knob = makeKnob (parameters.release);
    ParameterRecorder recorder (*parameters.release);

    // setValue on the base class changes the value without telling listeners, so whatever the
    // recorder saw would come from the knob itself. The cast is needed because JUCE's parameter
    // classes keep their own setValue private.
    static_cast<juce::AudioProcessorParameter&> (*parameters.release).setValue (0.3f);
    knob->timerCallback();

    EXPECT_FLOAT_EQ (static_cast<float> (knob->getValue()), 0.3f);
    EXPECT_TRUE (recorder.events.isEmpty()) << recorder.summary();
}

// Covers the rules of valueForEditorText through the value box. "1.5 kHz" loses its unit, then the
// k, and 1.5 x 1000 gives 1500. "20k" is 20000 and is brought down to the top of the range, 16000.
// On a control without Hz the k is not read, so "0.5k" changes nothing.
TEST_F (KnobFixture, TypedTextThatCannotBeReadLeavesTheValue)
{
    struct Case
    {
        const char* id;
        const char* text;
        float expected; // the plain value after typing; NaN for "where it was"
    };
    // NaN cannot be mistaken for a wanted value, but it equals nothing, itself included, so the
    // check below must use isnan.
    const float unchanged = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] {
        { morvetta::ids::preDelay, "abc", unchanged },
        { morvetta::ids::preDelay, "", unchanged },
        { morvetta::ids::preDelay, "12,5", unchanged },
        { morvetta::ids::preDelay, "1e3", unchanged },
        { morvetta::ids::preDelay, "250 ms", 250.0f },
        { morvetta::ids::preDelay, "9999", 700.0f },
        { morvetta::ids::preDelay, "-5", 1.0f },
        { morvetta::ids::highCut, "2k", 2000.0f },
        { morvetta::ids::highCut, "1.5k", 1500.0f },
        { morvetta::ids::highCut, "1.5 kHz", 1500.0f },
        { morvetta::ids::highCut, "20k", 16000.0f },
        { morvetta::ids::highCut, "abc", unchanged },
        { morvetta::ids::fbEqFreq, "0.25K", 250.0f },
        { morvetta::ids::fbEqWidth, "0.5k", unchanged },
        { morvetta::ids::morphRate, "2.6", 3.0f },
        { morvetta::ids::morphRate, "4.5", 5.0f },
        { morvetta::ids::morphRate, "1.4", 1.0f },
        { morvetta::ids::xTalk, "45 %", 45.0f },
        { morvetta::ids::threshold, "-30dB", -30.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.id) + " \"" + c.text + "\"");
        auto* parameter = morvetta::findParameter (processor, c.id);
        parameter->setValueNotifyingHost (0.35f);
        // Read back after setting, because a stepped parameter turns 0.35 into its nearest whole
        // step.
        const float before = parameter->convertFrom0to1 (normalisedValue (*parameter));
        auto knob = makeKnob (parameter);

        valueBoxOf (*knob).setText (c.text, juce::sendNotificationSync);

        const float after = parameter->convertFrom0to1 (normalisedValue (*parameter));
        EXPECT_NEAR (after, std::isnan (c.expected) ? before : c.expected, 1.0e-3f);
        // After unreadable text too, the box must show the parameter's value again and not keep
        // what was typed.
        EXPECT_EQ (valueBoxOf (*knob).getText(), parameter->getCurrentValueAsText());
    }
}

TEST_F (KnobFixture, ShiftMovesDragsWheelAndKeysAtATenthOfTheSpeed)
{
    struct Move
    {
        const char* name;
        std::function<void (LabledParameterSlider&, juce::ModifierKeys)> perform;
        // Share of the full travel without Shift: 250 pixels make the whole way, so 20 pixels are
        // 0.08; a wheel amount of 0.5 times 0.15 is 0.075; a key is 0.01. Shift makes them 0.008,
        // 0.0075 and 0.001.
        double expectedTravel;
    };
    const Move moves[] {
        { "drag", [] (LabledParameterSlider& knob, juce::ModifierKeys keys)
          { drag (knob, 20.0f, keys); },
          20.0 / 250.0 },
        { "wheel", [] (LabledParameterSlider& knob, juce::ModifierKeys keys)
          { wheel (knob, 0.5f, keys); },
          0.5 * 0.15 },
        { "arrow key", [] (LabledParameterSlider& knob, juce::ModifierKeys keys)
          { press (knob, juce::KeyPress::rightKey, keys); },
          0.01 },
    };

    for (const auto& move : moves)
    {
        for (const auto& [keys, speed] : { std::pair { noButton, 1.0 }, std::pair { shift, 0.1 } })
        {
            SCOPED_TRACE (juce::String (move.name) + (keys.isShiftDown() ? " with Shift" : ""));
            // From the middle no move can reach an end of the range, where it would be cut short.
            parameters.mix->setValueNotifyingHost (0.5f);
            auto knob = makeKnob (parameters.mix);

            move.perform (*knob, keys);

            EXPECT_NEAR (normalisedValue (*parameters.mix) - 0.5, move.expectedTravel * speed, 1.0e-5);
        }
    }
}

// Shift must act on the distance moved while it is held, not on the whole way since the press. The
// moves are 10 pixels up, 10 up with Shift, counting as 1, and 10 down: 1 / 250 = 0.004 in all.
// Scaling the way from the press would make the knob jump when the key goes down or up.
TEST_F (KnobFixture, ShiftTakenMidwaySlowsTheRestOfTheDrag)
{
    parameters.mix->setValueNotifyingHost (0.5f);
    auto knob = makeKnob (parameters.mix);
    const auto held = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);

    knob->mouseDown (mouseEventOn (*knob, { 45.0f, 50.0f }, 1, false, held));
    knob->mouseDrag (mouseEventOn (*knob, { 45.0f, 40.0f }, 1, true, held));
    knob->mouseDrag (mouseEventOn (*knob, { 45.0f, 30.0f }, 1, true, held.withFlags (juce::ModifierKeys::shiftModifier)));
    knob->mouseDrag (mouseEventOn (*knob, { 45.0f, 40.0f }, 1, true, held));
    knob->mouseUp (mouseEventOn (*knob, { 45.0f, 40.0f }, 1, true, held));

    EXPECT_NEAR (normalisedValue (*parameters.mix), 0.5 + (10.0 + 1.0 - 10.0) / 250.0, 1.0e-5);
}

// JUCE swaps to a speed-dependent drag with Ctrl, Alt or Command held.
TEST_F (KnobFixture, CtrlDragsLikeAPlainDrag)
{
    parameters.mix->setValueNotifyingHost (0.5f);
    auto knob = makeKnob (parameters.mix);

    drag (*knob, 20.0f, juce::ModifierKeys (juce::ModifierKeys::ctrlModifier));

    EXPECT_NEAR (normalisedValue (*parameters.mix), 0.5 + 20.0 / 250.0, 1.0e-5);
    // The speed-dependent mode must be off and must also not be reachable by a modifier key, so
    // both settings are checked.
    EXPECT_FALSE (knob->getVelocityBasedMode());
    EXPECT_FALSE (knob->getVelocityModeIsSwappable());
}

// A movement smaller than half a step would round back to the same whole number, and the knob
// would seem stuck. Hence Shift does not slow these steps either.
TEST_F (KnobFixture, ASteppedKnobMovesAWholeStepPerKeyOrNotch)
{
    struct Case
    {
        const char* name;
        std::function<void (LabledParameterSlider&)> perform;
        int start;
        int expected;
    };
    const Case cases[] {
        { "arrow up", [] (LabledParameterSlider& knob)
          { press (knob, juce::KeyPress::upKey); },
          3,
          4 },
        { "Shift arrow down", [] (LabledParameterSlider& knob)
          { press (knob, juce::KeyPress::downKey, shift); },
          3,
          2 },
        { "Shift wheel up", [] (LabledParameterSlider& knob)
          { wheel (knob, 0.5f, shift); },
          3,
          4 },
        { "wheel down at the bottom", [] (LabledParameterSlider& knob)
          { wheel (knob, -0.5f); },
          1,
          1 },
    };

    auto& grainRate = *parameters.morphRate;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        grainRate.setValueNotifyingHost (grainRate.convertTo0to1 (static_cast<float> (c.start)));
        auto knob = makeKnob (&grainRate);
        ParameterRecorder recorder (grainRate);

        c.perform (*knob);
        settle (*knob);

        EXPECT_EQ (grainRate.get(), c.expected);
        // The knob must rest exactly on the step's position, so that small remainders do not add
        // up over further steps.
        EXPECT_DOUBLE_EQ (knob->getValue(), grainRate.convertTo0to1 (static_cast<float> (c.expected)));
        // At the end of the range nothing changes, and then not even an empty gesture may reach
        // the host.
        EXPECT_EQ (recorder.summary(), c.start == c.expected ? "" : "begin value end");
    }
}

TEST_F (KnobFixture, IsOneKeyboardStopWithAFocusRing)
{
    auto knob = makeKnob (parameters.preDelay);

    EXPECT_TRUE (knob->getWantsKeyboardFocus());
    EXPECT_TRUE (knob->hasFocusOutline());
    // The box can be edited but takes no keyboard focus of its own; otherwise Tab would stop twice
    // at one control.
    EXPECT_FALSE (valueBoxOf (*knob).getWantsKeyboardFocus());
    EXPECT_TRUE (valueBoxOf (*knob).isEditable());

    // On re-enabling, JUCE makes the box editable again, and an editable Label asks for keyboard
    // focus. The knob has to withdraw that afterwards, not just once when it is made.
    knob->setEnabled (false);
    knob->setEnabled (true);
    EXPECT_FALSE (valueBoxOf (*knob).getWantsKeyboardFocus());
}

// Returning false lets a key travel on to the parent and the host, for shortcuts such as the space
// bar. The value must still be the default, so a refused key has moved nothing.
TEST_F (KnobFixture, KeysWithCtrlOrAltAreLeftToTheHost)
{
    auto knob = makeKnob (parameters.mix);

    for (const auto modifier : { juce::ModifierKeys::ctrlModifier, juce::ModifierKeys::altModifier })
        EXPECT_FALSE (knob->keyPressed (juce::KeyPress (juce::KeyPress::upKey, juce::ModifierKeys (modifier), 0)));
    EXPECT_FALSE (knob->keyPressed (juce::KeyPress (juce::KeyPress::spaceKey)));
    EXPECT_FLOAT_EQ (normalisedValue (*parameters.mix), normalisedDefault (*parameters.mix));
}

namespace
{
// The Fix Delay knob as the editor makes it: following fixSync, back to "1/8" by default.
struct SyncedKnobFixture : public KnobFixture
{
    SyncedKnobFixture()
    {
        // A value the tests look for again later: while sync is on, no action on the knob may
        // change it.
        preDelay.setValueNotifyingHost (preDelay.convertTo0to1 (123.0f));
        // 6 is an index into the choice's own list, where Off is 0 and "1/32" is 1, which makes 6
        // "1/8".
        knob->followSyncChoice (&fixSync, 6);
    }

    // Needs a name that the choice has, since indexOf gives -1 for others. The poll is part of it:
    // the knob changes role there and not when the choice changes.
    void sync (const juce::String& division)
    {
        fixSync.setValueNotifyingHost (fixSync.convertTo0to1 (static_cast<float> (fixSync.choices.indexOf (division))));
        knob->timerCallback();
    }

    juce::String shown() { return valueBoxOf (*knob).getText(); }

    juce::AudioParameterFloat& preDelay = *parameters.preDelay;
    juce::AudioParameterChoice& fixSync = *parameters.fixSync;
    // Declared in the derived fixture, so it is destroyed before the processor and the clock in
    // the base.
    std::unique_ptr<LabledParameterSlider> knob = makeKnob (parameters.preDelay);
};

// The choice's names in order without Off: twelve positions, so neighbours on the knob lie 1 / 11
// apart.
const char* const divisions[] { "1/32", "1/16T", "1/16", "1/16D", "1/8T", "1/8", "1/8D", "1/4T", "1/4", "1/4D", "1/2T", "1/2" };
} // namespace

TEST_F (SyncedKnobFixture, TakesTheRoleOfTheSyncChoiceWhileItIsOnAndGivesItBack)
{
    EXPECT_FALSE (knob->isSynced());
    EXPECT_EQ (shown(), "123.00");

    // Watches both changes of role. Moving the knob to the other parameter's value must not write
    // that value to Fix Delay.
    ParameterRecorder delayRecorder (preDelay);
    sync ("1/8D");
    EXPECT_TRUE (knob->isSynced());
    EXPECT_EQ (&knob->getDrivenParameter(), &fixSync);
    EXPECT_EQ (&knob->getParameter(), &preDelay);
    EXPECT_EQ (shown(), "1/8D");
    EXPECT_EQ (knob->getCaption().getText(), "Fix Sync");
    // The place among the divisions, with "1/32" at 0: "1/8D" is 6 of 11. Its index in the choice
    // is 7, because Off comes first there.
    EXPECT_DOUBLE_EQ (knob->getValue(), 6.0 / 11.0);

    sync ("Off");
    EXPECT_FALSE (knob->isSynced());
    EXPECT_EQ (&knob->getDrivenParameter(), &preDelay);
    EXPECT_EQ (shown(), "123.00");
    EXPECT_EQ (knob->getCaption().getText(), "Fix Delay (ms)");
    EXPECT_FLOAT_EQ (static_cast<float> (knob->getValue()), normalisedValue (preDelay));
    EXPECT_NEAR (preDelay.get(), 123.0f, 1.0e-3f);
    EXPECT_TRUE (delayRecorder.events.isEmpty()) << delayRecorder.summary();
}

// At the top and bottom the knob stays on a division: Off is the lamp's to choose.
TEST_F (SyncedKnobFixture, StepsThroughTheDivisionsOnlyShowingTheirNames)
{
    sync ("1/32");
    juce::StringArray visited { shown() };
    // Eleven presses lead from "1/32" to "1/2"; the other three push against the top. Repeated
    // names are not added, so a wrap to Off or to the start would show as a wrong list or text.
    for (int i = 0; i < 14; ++i)
    {
        press (*knob, juce::KeyPress::upKey);
        visited.addIfNotAlreadyThere (shown());
        EXPECT_EQ (fixSync.getCurrentChoiceName(), shown());
    }
    EXPECT_EQ (visited, juce::StringArray (divisions, static_cast<int> (std::size (divisions))));

    wheel (*knob, -0.5f);
    EXPECT_EQ (shown(), "1/2T");
    // 400 pixels are more than the 250 of the full travel, so the drag reaches the bottom from
    // anywhere.
    drag (*knob, -400.0f);
    EXPECT_EQ (fixSync.getCurrentChoiceName(), "1/32");
    press (*knob, juce::KeyPress::downKey);
    EXPECT_EQ (fixSync.getCurrentChoiceName(), "1/32");
    drag (*knob, 400.0f);
    EXPECT_EQ (fixSync.getCurrentChoiceName(), "1/2");
    EXPECT_NEAR (preDelay.get(), 123.0f, 1.0e-3f);
}

TEST_F (SyncedKnobFixture, TypingADivisionsNameSelectsIt)
{
    struct Case
    {
        const char* text;
        const char* expected;
    };
    // The cases run in order on one knob. "1/4" sets the value that the refused texts after it
    // must leave alone. Off is refused although it is a name of the choice, and "250" is not taken
    // as a delay.
    const Case cases[] {
        { "1/8D", "1/8D" },
        { "1/16t", "1/16T" },
        { " 1/2 ", "1/2" },
        { "1/4", "1/4" },
        { "Off", "1/4" },
        { "250", "1/4" },
        { "1/64", "1/4" },
        { "", "1/4" },
    };
    sync ("1/16");
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String ("\"") + c.text + "\"");
        valueBoxOf (*knob).setText (c.text, juce::sendNotificationSync);
        EXPECT_EQ (fixSync.getCurrentChoiceName(), c.expected);
        EXPECT_EQ (shown(), c.expected);
    }
    EXPECT_NEAR (preDelay.get(), 123.0f, 1.0e-3f);
}

// Starts at "1/4" each time. A wheel amount of 0.05 is 0.0075 of the travel, far less than the 1 /
// 11 between divisions, and still moves one whole division to "1/4D".
TEST_F (SyncedKnobFixture, EveryUserActionReachesTheSyncChoiceInOneGesture)
{
    struct Action
    {
        const char* name;
        std::function<void (LabledParameterSlider&)> perform;
        const char* expected;
    };
    const Action actions[] {
        { "typed name", [] (LabledParameterSlider& k)
          { valueBoxOf (k).setText ("1/2T", juce::sendNotificationSync); },
          "1/2T" },
        { "wheel", [] (LabledParameterSlider& k)
          { wheel (k, 0.05f); },
          "1/4D" },
        { "arrow key", [] (LabledParameterSlider& k)
          { press (k, juce::KeyPress::downKey); },
          "1/4T" },
        { "drag", [] (LabledParameterSlider& k)
          { drag (k, 400.0f); },
          "1/2" },
        { "double-click", [] (LabledParameterSlider& k)
          { k.mouseDoubleClick (mouseEventOn (k, { 45.0f, 50.0f }, 2)); },
          "1/8" },
    };
    for (const auto& action : actions)
    {
        SCOPED_TRACE (action.name);
        sync ("1/4");
        ParameterRecorder syncRecorder (fixSync);
        ParameterRecorder delayRecorder (preDelay);

        action.perform (*knob);
        settle (*knob);

        EXPECT_EQ (fixSync.getCurrentChoiceName(), action.expected);
        EXPECT_EQ (syncRecorder.summary(), "begin value end");
        EXPECT_TRUE (delayRecorder.events.isEmpty()) << delayRecorder.summary();
    }
}

TEST_F (SyncedKnobFixture, DoubleClickReturnsToThePresetsDivisionElseTheOneGiven)
{
    // Off and an empty text name no division, so for both the knob falls back to the one given to
    // followSyncChoice.
    const std::pair<const char*, const char*> cases[] { { "1/16D", "1/16D" }, { "Off", "1/8" }, { "", "1/8" } };
    for (const auto& [presetText, expected] : cases)
    {
        SCOPED_TRACE (presetText);
        presets.currentPresetTexts.clear();
        presets.currentPresetTexts.set (morvetta::ids::fixSync, presetText);
        // A stored delay is there as well, to show that a double-click on the synced knob does not
        // apply it: the delay stays at 123 ms.
        presets.currentPresetTexts.set (morvetta::ids::preDelay, "40.00");
        sync ("1/2");

        knob->mouseDoubleClick (mouseEventOn (*knob, { 45.0f, 50.0f }, 2));

        EXPECT_EQ (fixSync.getCurrentChoiceName(), expected);
        EXPECT_NEAR (preDelay.get(), 123.0f, 1.0e-3f);
    }
}

// The host switching sync off midway must not move the gesture to Fix Delay: it ends
// where it began, and the knob changes role once it is over.
TEST_F (SyncedKnobFixture, AGestureEndsOnTheParameterItBeganOn)
{
    sync ("1/8");
    ParameterRecorder syncRecorder (fixSync);
    ParameterRecorder delayRecorder (preDelay);
    const auto held = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);

    knob->mouseDown (mouseEventOn (*knob, { 45.0f, 50.0f }, 1, false, held));
    // Normalised 0 is Off. It is set without notice to listeners, so the record holds just the
    // drag's own calls.
    static_cast<juce::AudioProcessorParameter&> (fixSync).setValue (0.0f);
    knob->timerCallback();
    EXPECT_TRUE (knob->isSynced());
    knob->mouseDrag (mouseEventOn (*knob, { 45.0f, 10.0f }, 1, true, held));
    knob->mouseUp (mouseEventOn (*knob, { 45.0f, 10.0f }, 1, true, held));

    EXPECT_EQ (syncRecorder.summary(), "begin value end");
    EXPECT_TRUE (delayRecorder.events.isEmpty()) << delayRecorder.summary();

    // The drag has written a division over the Off set during it, so sync has to be switched off
    // again before the knob can change role.
    static_cast<juce::AudioProcessorParameter&> (fixSync).setValue (0.0f);
    knob->timerCallback();
    EXPECT_FALSE (knob->isSynced());
    EXPECT_EQ (shown(), "123.00");
}

// Without a sync choice, or with it Off, nothing of the knob's own behaviour changes.
TEST_F (SyncedKnobFixture, WhileSyncIsOffTheKnobIsFixDelayExactly)
{
    ParameterRecorder syncRecorder (fixSync);
    valueBoxOf (*knob).setText ("250 ms", juce::sendNotificationSync);
    EXPECT_NEAR (preDelay.get(), 250.0f, 1.0e-3f);
    valueBoxOf (*knob).setText ("1/8", juce::sendNotificationSync);
    EXPECT_NEAR (preDelay.get(), 250.0f, 1.0e-3f) << "a division's name is no delay";
    EXPECT_EQ (shown(), "250.00");
    press (*knob, juce::KeyPress::upKey);
    // The key adds 0.01 to the normalised position, not to the milliseconds, so the expected value
    // is reckoned there.
    EXPECT_NEAR (normalisedValue (preDelay), preDelay.convertTo0to1 (250.0f) + 0.01f, 1.0e-5f);
    EXPECT_EQ (fixSync.getIndex(), 0);
    EXPECT_TRUE (syncRecorder.events.isEmpty()) << syncRecorder.summary();
}
