#include "editor/ParameterLamp.h"

ParameterLamp::ParameterLamp (juce::AudioParameterChoice* parameterToControl,
                              const juce::String& caption,
                              juce::Colour colour,
                              std::function<int()> choiceWhenOn,
                              const GestureClock& gestureClock)
    : juce::ToggleButton (caption)
    , parameter (parameterToControl)
    , onChoice (std::move (choiceWhenOn))
    , gesture (gestureClock)
{
    setName (parameter->getName (256));
    // A screen reader names the lamp by its parameter; the caption is only its short form.
    setTitle (parameter->getName (256));
    setColour (juce::ToggleButton::tickColourId, colour);
    setHasFocusOutline (true);

    timerCallback();
    startTimer (pollIntervalMs);
}

ParameterLamp::~ParameterLamp()
{
    stopTimer();
}

void ParameterLamp::timerCallback()
{
    gesture.poll();
    const bool on = parameter->getIndex() != 0;
    if (on != getToggleState() && ! isMouseButtonDown())
        setToggleState (on, juce::dontSendNotification);
}

void ParameterLamp::clicked()
{
    // The click has already flipped the lamp; the parameter follows it.
    const int index = getToggleState() ? juce::jlimit (1, parameter->choices.size() - 1, onChoice()) : 0;
    const auto normalised = parameter->convertTo0to1 (static_cast<float> (index));

    // One gesture per click, so that a host records it as one automation step.
    gesture.begin (*parameter);
    parameter->setValueNotifyingHost (normalised);
    gesture.endAfterNextBlock();
}
