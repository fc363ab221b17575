/*
 * Checks a toggle button that shows whether a choice parameter is away from index 0. A click
 * writes either 0 or the index its callback returns, and the host gesture it opens is closed by a
 * later timerCallback(). The same poll brings host changes back to the lamp without writing to the
 * parameter. Two lamps are tested, one with a variable choice and one with a fixed choice of 1.
 */
#include "editor/ParameterLamp.h"
#include "processor/MorvettaAudioProcessor.h"
#include "support/ParameterRecorder.h"
#include "support/SteppedGestureClock.h"

#include <gtest/gtest.h>

namespace
{
struct LampFixture : public ::testing::Test
{
    SteppedGestureClock clock;
    MorvettaAudioProcessor processor;
    juce::AudioParameterChoice& fixSync = *processor.getParameterSet().fixSync;
    juce::AudioParameterChoice& freeze = *processor.getParameterSet().freeze;
    // Declared before syncLamp, whose callback reads it through the captured fixture, so a test
    // can change it between clicks.
    int syncChoice = 9;
    ParameterLamp syncLamp { &fixSync, "Sync", juce::Colours::blue, [this]
                             { return syncChoice; },
                             clock };
    ParameterLamp freezeLamp { &freeze, "Freeze", juce::Colours::cyan, []
                               { return 1; },
                               clock };
};
} // namespace

TEST_F (LampFixture, ClicksTurnTheParameterOnAtItsChoiceAndOffAgainEachInOneGesture)
{
    struct Case
    {
        ParameterLamp& lamp;
        juce::AudioParameterChoice& parameter;
        int onIndex;
    };
    const Case cases[] { { syncLamp, fixSync, 9 }, { freezeLamp, freeze, 1 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.parameter.paramID);
        EXPECT_FALSE (c.lamp.getToggleState());
        // On, off and on again: the second switching on shows that the first pair of clicks left
        // nothing behind. Each pass has its own recorder, so its summary covers one click.
        for (const int wanted : { c.onIndex, 0, c.onIndex })
        {
            ParameterRecorder recorder (c.parameter);
            c.lamp.setToggleState (! c.lamp.getToggleState(), juce::sendNotificationSync);
            // Held open until a block that began after the click is done.
            clock.blocks += 1;
            c.lamp.timerCallback();
            EXPECT_EQ (recorder.summary(), "begin value");
            // The clock's milliseconds never move in this test, so the second block alone is what
            // ends the gesture.
            clock.blocks += 1;
            c.lamp.timerCallback();

            EXPECT_EQ (c.parameter.getIndex(), wanted);
            EXPECT_EQ (c.lamp.getToggleState(), wanted != 0);
            EXPECT_EQ (recorder.summary(), "begin value end");
        }
    }
}

// The choice is asked at each click, not when the lamp is made.
TEST_F (LampFixture, TurnsOnAtTheChoiceGivenAtTheTimeOfTheClick)
{
    for (const int choice : { 3, 12, 1 })
    {
        syncChoice = choice;
        syncLamp.setToggleState (true, juce::sendNotificationSync);
        // The index is read with no poll in between, so the value must be written during the click
        // itself.
        EXPECT_EQ (fixSync.getIndex(), choice);
        syncLamp.setToggleState (false, juce::sendNotificationSync);
        EXPECT_EQ (fixSync.getIndex(), 0);
    }
}

TEST_F (LampFixture, HostChangesLightOrDarkenTheLampAtTheNextPoll)
{
    const std::pair<juce::AudioParameterChoice*, ParameterLamp*> lamps[] { { &fixSync, &syncLamp }, { &freeze, &freezeLamp } };
    for (const auto& [parameter, lamp] : lamps)
    {
        SCOPED_TRACE (parameter->paramID);
        // Index 1 lights the lamp, the last index must keep it lit, and 0 darkens it. For the sync
        // lamp index 1 is not its own choice of 9, so any index but 0 counts as on.
        for (const int index : { 1, parameter->choices.size() - 1, 0 })
        {
            ParameterRecorder recorder (*parameter);
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (static_cast<float> (index)));
            // The host's own write is recorded too. Clearing it here means that whatever is left
            // after the poll came from the lamp.
            recorder.events.clear();

            lamp->timerCallback();

            EXPECT_EQ (lamp->getToggleState(), index != 0) << index;
            EXPECT_TRUE (recorder.events.isEmpty()) << "the poll sent the value back: " << recorder.summary();
        }
        EXPECT_EQ (lamp->getTimerInterval(), 33);
    }
}

TEST_F (LampFixture, IsAKeyboardStopWithAFocusRing)
{
    for (auto* lamp : { &syncLamp, &freezeLamp })
    {
        EXPECT_TRUE (lamp->getWantsKeyboardFocus()) << lamp->getButtonText();
        EXPECT_TRUE (lamp->hasFocusOutline()) << lamp->getButtonText();
    }
}
