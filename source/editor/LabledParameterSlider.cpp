#include "editor/LabledParameterSlider.h"

#include "lookandfeel/TelkLookAndFeel.h"

LabledParameterSlider::LabledParameterSlider (TelkPresetUAccess* presetAccessToUse,
                                              juce::Label* caption,
                                              juce::AudioProcessorParameterWithID* parameterToControl)
    : juce::Slider (parameterToControl->getName (1024))
    , presetAccess (presetAccessToUse)
    , captionLabel (caption)
    , parameter (parameterToControl)
{
    setRange (0.0, 1.0, 0.0);
    startTimer (pollIntervalMs);
    timerCallback();
    setDoubleClickReturnValue (true, parameter->getDefaultValue());
    setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    setTextBoxStyle (juce::Slider::TextBoxBelow, false, 50, 16);
    TelkLookAndFeel::setKnobLabelStyle (*captionLabel);
    captionLabel->attachToComponent (this, false);
}

LabledParameterSlider::~LabledParameterSlider()
{
    stopTimer();
}

void LabledParameterSlider::startedDragging()
{
    parameter->beginChangeGesture();
}

void LabledParameterSlider::stoppedDragging()
{
    parameter->endChangeGesture();
}

void LabledParameterSlider::valueChanged()
{
    // Only the user's own mouse actions are reported to the host; typed and wheel
    // changes, and the echo of our own polling, are not.
    const auto value = static_cast<float> (getValue());
    if (isMouseButtonDown())
        parameter->setValueNotifyingHost (value);
    else
        parameter->setValue (value);
}

double LabledParameterSlider::getValueFromText (const juce::String& text)
{
    return parameter->getValueForText (text);
}

juce::String LabledParameterSlider::getTextFromValue (double value)
{
    return parameter->getText (static_cast<float> (value), 1024);
}

void LabledParameterSlider::timerCallback()
{
    // A knob held by the user keeps its place against automation until released.
    const float parameterValue = parameter->getValue();
    if (parameterValue != static_cast<float> (getValue()) && ! isMouseButtonDown())
        setValue (parameterValue, juce::sendNotificationAsync);
}

void LabledParameterSlider::mouseDoubleClick (const juce::MouseEvent& event)
{
    if (! isEnabled())
        return;

    const auto presetText = presetAccess->getDefaultValueForParam (parameter->getParameterID());
    const auto value = presetText.isNotEmpty() ? parameter->getValueForText (presetText) : parameter->getDefaultValue();
    setDoubleClickReturnValue (true, value);
    juce::Slider::mouseDoubleClick (event);
}
