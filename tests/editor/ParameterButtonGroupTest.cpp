/*
 * Checks a stack of toggle buttons that stand for the choices of one parameter. A click writes the
 * parameter at once and opens a host gesture, which a later timerCallback() closes according to
 * the time and block count in the clock. In the other direction, a host change shows on the
 * buttons at the next timerCallback(). The tests step the clock and call timerCallback() by hand,
 * so they need no waiting.
 */
#include "editor/ParameterButtonGroup.h"
#include "processor/MorvettaAudioProcessor.h"
#include "support/ParameterRecorder.h"
#include "support/SteppedGestureClock.h"

#include <gtest/gtest.h>

namespace
{
struct AlgorithmButtonsFixture : public ::testing::Test
{
    AlgorithmButtonsFixture() { buttons.setBounds (10, 115, 100, 124); }

    int litButton() const
    {
        for (int i = 0; i < buttons.getNumButtons(); ++i)
            if (buttons.getButton (i)->getToggleState())
                return i;
        return -1;
    }

    // The order of these members matters: the group is built from the parameter and the clock, so
    // both come before it and outlive it.
    SteppedGestureClock clock;
    MorvettaAudioProcessor processor;
    juce::AudioParameterChoice& algorithm = *processor.getParameterSet().algorithm;
    ParameterButtonGroup buttons { &algorithm, clock };
};
} // namespace

TEST_F (AlgorithmButtonsFixture, HasOneLampPerAlgorithmInOneRadioGroupWithItsOwnHue)
{
    struct Lamp
    {
        const char* text;
        float hue;
    };
    const Lamp lamps[] { { "Clean Rand", 0.0f }, { "Smooth Rand", 0.125f }, { "Marching Rand", 0.25f }, { "Flangoid", 0.375f }, { "Phasoid", 0.5f } };

    ASSERT_EQ (buttons.getNumButtons(), 5);
    EXPECT_EQ (ParameterButtonGroup::radioGroupFor ("algorithm"), 49631);
    for (int i = 0; i < 5; ++i)
    {
        const auto* button = buttons.getButton (i);
        const auto colour = button->findColour (juce::ToggleButton::tickColourId);
        EXPECT_EQ (button->getButtonText(), lamps[i].text);
        EXPECT_EQ (button->getRadioGroupId(), 49631);
        // The hues rise by 1/8 per button. A colour holds 8 bits per channel, so the hue read back
        // is slightly rounded and needs the tolerance.
        EXPECT_NEAR (colour.getHue(), lamps[i].hue, 1.0e-3f);
        EXPECT_FLOAT_EQ (colour.getSaturation(), 1.0f);
        EXPECT_EQ (colour.getAlpha(), 255);
    }
    EXPECT_EQ (buttons.getProperties()["TelkGroupStyle"], juce::var (1));
}

TEST_F (AlgorithmButtonsFixture, StacksTheChoicesFromTheBottomUp)
{
    // Each button is 21 high, so y falls by 21 per choice: 98, 77 and so on up to 14. The lowest
    // ends at 98 + 21 = 119, 5 above the group's bottom edge at 124.
    const int expectedY[] { 98, 77, 56, 35, 14 };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (buttons.getButton (i)->getBounds(), juce::Rectangle<int> (5, expectedY[i], 90, 21)) << i;
}

// The gesture stays open until a block that began after the click has been processed, or
// for 100 ms where no block comes, so that a host in Touch mode records the click.
TEST_F (AlgorithmButtonsFixture, ClickWritesTheChoiceAndTellsTheHostInOneGesture)
{
    struct Click
    {
        int index;
        float normalised;
        bool blocksCome;
    };
    // Five choices map to index / 4, so index 1 is 0.25. Successive rows pick different buttons,
    // because setting a lit button on again would send no notification.
    const Click clicks[] { { 4, 1.0f, true }, { 1, 0.25f, false }, { 0, 0.0f, true } };
    for (const auto& c : clicks)
    {
        SCOPED_TRACE (c.index);
        ParameterRecorder recorder (algorithm);

        buttons.getButton (c.index)->setToggleState (true, juce::sendNotificationSync);
        // One millisecond short of the limit, with at most one block counted, the gesture must
        // still be open. That block may have begun before the click, so only the second one ends
        // it.
        clock.milliseconds += HeldGesture::blockWaitMs - 1.0;
        clock.blocks += c.blocksCome ? 1 : 0;
        buttons.timerCallback();
        EXPECT_EQ (recorder.summary(), "begin value");

        clock.milliseconds += c.blocksCome ? 0.0 : 1.0;
        clock.blocks += c.blocksCome ? 1 : 0;
        buttons.timerCallback();
        EXPECT_FLOAT_EQ (normalisedValue (algorithm), c.normalised);
        EXPECT_EQ (algorithm.getIndex(), c.index);
        EXPECT_EQ (recorder.summary(), "begin value end");
    }
}

TEST_F (AlgorithmButtonsFixture, HostAutomationLightsItsButtonAtTheNextPoll)
{
    EXPECT_EQ (litButton(), algorithm.getIndex());

    algorithm.setValueNotifyingHost (0.75f);
    // 0.75 * 4 gives index 3, but the lamps must not move before the poll.
    EXPECT_NE (litButton(), 3);
    buttons.timerCallback();

    EXPECT_EQ (litButton(), 3);
    EXPECT_EQ (buttons.getButton (3)->getButtonText(), "Flangoid");
    EXPECT_EQ (buttons.getTimerInterval(), 33);
}

TEST_F (AlgorithmButtonsFixture, EveryLampIsAKeyboardStopWithAFocusRing)
{
    for (int i = 0; i < buttons.getNumButtons(); ++i)
    {
        EXPECT_TRUE (buttons.getButton (i)->getWantsKeyboardFocus()) << i;
        EXPECT_TRUE (buttons.getButton (i)->hasFocusOutline()) << i;
    }
}
