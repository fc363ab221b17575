/*
 * Turns a choice parameter into a column of toggle buttons and keeps the two in step. The
 * constructor builds the buttons and polls once; from then on a click writes to the parameter, and
 * the timer carries other changes back to the buttons. Both directions share lastIndex, the choice
 * last seen or written.
 */
#include "editor/ParameterButtonGroup.h"

#include "lookandfeel/TelkLookAndFeel.h"

ParameterButtonGroup::ParameterButtonGroup (juce::AudioParameterChoice* parameterToControl, const GestureClock& gestureClock)
    : juce::GroupComponent (parameterToControl->getName (256), parameterToControl->getName (16))
    , parameter (parameterToControl)
    , gesture (gestureClock)
{
    getProperties().set (TelkLookAndFeel::GROUP_TYPE, static_cast<int> (TelkLookAndFeel::GreyWithDivider));

    const auto& choices = parameter->choices;
    const int radioGroup = radioGroupFor (parameter->getParameterID());
    for (int i = 0; i < choices.size(); ++i)
    {
        auto* button = buttons.add (new juce::ToggleButton (choices[i]));
        button->setRadioGroupId (radioGroup);
        button->setColour (juce::ToggleButton::tickColourId, TelkLookAndFeel::lampColour (i, choices.size()));
        button->setHasFocusOutline (true);
        addAndMakeVisible (button);
        button->addListener (this);
    }

    // With lastIndex still -1, this first poll lights the current choice before the timer starts.
    timerCallback();
    startTimer (pollIntervalMs);
}

ParameterButtonGroup::~ParameterButtonGroup()
{
    stopTimer();
    buttons.clear();
}

int ParameterButtonGroup::radioGroupFor (const juce::String& parameterId)
{
    // Unsigned, so long IDs wrap instead of overflowing; "ab" gives 31 * 97 + 98 = 3105.
    juce::uint32 hash = 0;
    for (auto character : parameterId)
        hash = 31u * hash + static_cast<juce::uint32> (character);
    return static_cast<int> (hash % 65535u);
}

// Lights the button without notification, so a polled change never comes back through
// buttonClicked as a new write.
void ParameterButtonGroup::timerCallback()
{
    gesture.poll();
    const int index = parameter->getIndex();
    if (index != lastIndex && ! isMouseButtonDown())
        buttons[index]->setToggleState (true, juce::dontSendNotification);
    lastIndex = index;
}

void ParameterButtonGroup::buttonClicked (juce::Button*)
{
    // The sender is ignored: the lit button decides, and with none lit nothing is written.
    for (int i = 0; i < buttons.size(); ++i)
    {
        if (buttons[i]->getToggleState())
        {
            // One gesture per click, so that a host records it as one automation step.
            gesture.begin (*parameter);
            // Choices spread evenly over 0 to 1: of three, the middle one is 1 / 2 = 0.5.
            parameter->setValueNotifyingHost (static_cast<float> (i) / static_cast<float> (buttons.size() - 1));
            gesture.endAfterNextBlock();
            lastIndex = i;
            return;
        }
    }
}

void ParameterButtonGroup::resized()
{
    // Choice 0 at the bottom; any remainder of the rows stays empty at the top.
    auto area = getLocalBounds().reduced (5);
    area.removeFromTop (juce::jmin (5, area.getHeight()));
    // At a height of 105, 90 remain; four buttons get 22 each, leaving 2.
    const int rowHeight = static_cast<int> (static_cast<float> (area.getHeight()) / static_cast<float> (buttons.size()));
    for (auto* button : buttons)
        button->setBounds (area.removeFromBottom (rowHeight));
}
