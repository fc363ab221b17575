#include "editor/LabledParameterSlider.h"

#include "lookandfeel/TelkLookAndFeel.h"
#include "rules/ParameterText.h"

LabledParameterSlider::LabledParameterSlider (TelkPresetUAccess* presetAccessToUse,
                                              juce::Label* caption,
                                              juce::AudioProcessorParameterWithID* parameterToControl,
                                              const GestureClock& gestureClock)
    : juce::Slider (parameterToControl->getName (1024))
    , presetAccess (presetAccessToUse)
    , captionLabel (caption)
    , parameter (parameterToControl)
    , gesture (gestureClock)
{
    setRange (0.0, 1.0, 0.0);
    startTimer (pollIntervalMs);
    timerCallback();
    setDoubleClickReturnValue (true, parameter->getDefaultValue());
    setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    // Ctrl and Alt would otherwise swap to JUCE's speed-dependent drag; Shift is the fine mode.
    setVelocityBasedMode (false);
    setVelocityModeParameters (1.0, 1, 0.0, false);
    setTextBoxStyle (juce::Slider::TextBoxBelow, false, 50, 16);
    setWantsKeyboardFocus (true);
    setHasFocusOutline (true);
    TelkLookAndFeel::setKnobLabelStyle (*captionLabel);
    captionLabel->attachToComponent (this, false);
}

LabledParameterSlider::~LabledParameterSlider()
{
    stopTimer();
}

void LabledParameterSlider::followSyncChoice (juce::AudioParameterChoice* choice, int returnChoice)
{
    syncChoice = choice;
    syncReturnChoice = returnChoice;
    timerCallback();
}

juce::AudioProcessorParameterWithID& LabledParameterSlider::getDrivenParameter() noexcept
{
    if (synced)
        return *syncChoice;
    return *parameter;
}

double LabledParameterSlider::valueForChoice (int index) const
{
    const int last = syncChoice->choices.size() - 1;
    return static_cast<double> (juce::jlimit (1, last, index) - 1) / static_cast<double> (last - 1);
}

int LabledParameterSlider::choiceForValue (double value) const
{
    const int last = syncChoice->choices.size() - 1;
    return 1 + juce::roundToInt (juce::jlimit (0.0, 1.0, value) * (last - 1));
}

double LabledParameterSlider::shownValue() const
{
    if (synced)
        return valueForChoice (syncChoice->getIndex());
    return parameter->getValue();
}

void LabledParameterSlider::startedDragging()
{
    editing = true;
    gesture.begin (getDrivenParameter());
}

void LabledParameterSlider::stoppedDragging()
{
    editing = false;
    switch (std::exchange (nextEnd, GestureEnd::afterNextBlock))
    {
        case GestureEnd::atOnce:
            gesture.end();
            break;
        case GestureEnd::afterSteps:
            gesture.endAfterSteps();
            break;
        case GestureEnd::afterNextBlock:
            gesture.endAfterNextBlock();
            break;
    }
}

void LabledParameterSlider::valueChanged()
{
    // Drags, typing, wheel, keys and double-clicks all run inside a gesture of the
    // slider's own; a value set from code gets a gesture of its own, ended as a click's,
    // so that the host still sees one step.
    auto& driven = getDrivenParameter();
    const auto value = synced ? syncChoice->convertTo0to1 (static_cast<float> (choiceForValue (getValue())))
                              : static_cast<float> (getValue());
    gesture.begin (driven);
    driven.setValueNotifyingHost (value);
    if (! editing)
        gesture.endAfterNextBlock();
}

double LabledParameterSlider::getValueFromText (const juce::String& text)
{
    // Text that cannot be read leaves the knob where it is.
    if (synced)
    {
        const auto typed = text.trim();
        for (int i = 1; i < syncChoice->choices.size(); ++i)
            if (typed.equalsIgnoreCase (syncChoice->choices[i]))
                return valueForChoice (i);
        return getValue();
    }

    if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
        if (const auto plain = morvetta::valueForEditorText (*ranged, text))
            return ranged->convertTo0to1 (*plain);

    return getValue();
}

juce::String LabledParameterSlider::getTextFromValue (double value)
{
    if (synced)
        return syncChoice->choices[choiceForValue (value)];
    return parameter->getText (static_cast<float> (value), 1024);
}

double LabledParameterSlider::stepSize() const
{
    if (synced)
        return 1.0 / static_cast<double> (syncChoice->choices.size() - 2);
    const int steps = parameter->getNumSteps();
    if (steps < 2 || steps >= juce::AudioProcessor::getDefaultNumParameterSteps())
        return 0.0;
    return 1.0 / static_cast<double> (steps - 1);
}

double LabledParameterSlider::snapValue (double attemptedValue, DragMode)
{
    // A stepped parameter's knob shows the step the parameter will take.
    const double step = stepSize();
    if (step <= 0.0)
        return attemptedValue;
    return juce::jlimit (0.0, 1.0, std::round (attemptedValue / step) * step);
}

void LabledParameterSlider::moveBy (double travel)
{
    const double current = getValue();
    const double position = juce::jlimit (0.0, 1.0, valueToProportionOfLength (current) + travel);
    double target = snapValue (proportionOfLengthToValue (position), notDragging);

    // Too small a move for a stepped parameter still takes it one step on.
    if (const double step = stepSize(); step > 0.0 && target == snapValue (current, notDragging))
        target = juce::jlimit (0.0, 1.0, target + (travel > 0.0 ? step : -step));

    if (target == current)
        return;

    // A burst of notches or a held key is one edit.
    nextEnd = GestureEnd::afterSteps;
    const ScopedDragNotification step (*this);
    setValue (target, juce::sendNotificationSync);
}

void LabledParameterSlider::timerCallback()
{
    gesture.poll();

    // A knob held by the user keeps its place against automation until released. The
    // poll only shows the parameter: it must not send the value back to the host.
    const bool shouldSync = syncChoice != nullptr && syncChoice->getIndex() != 0;
    const bool roleChanges = shouldSync != synced && ! editing && ! isMouseButtonDown();
    if (roleChanges)
    {
        // A gesture held past its edit ends on the parameter it began on, before the knob
        // drives the other.
        gesture.end();
        synced = shouldSync;
        captionLabel->setText (getDrivenParameter().getName (1024), juce::dontSendNotification);
    }

    const double shown = shownValue();
    if (static_cast<float> (shown) != static_cast<float> (getValue()) && ! isMouseButtonDown())
        setValue (shown, juce::dontSendNotification);

    // The same place may read as another text in the other role.
    if (roleChanges)
        updateText();
}

double LabledParameterSlider::returnValue() const
{
    if (synced)
    {
        const auto presetText = presetAccess->getDefaultValueForParam (syncChoice->getParameterID());
        const int presetChoice = syncChoice->choices.indexOf (presetText);
        return valueForChoice (presetChoice > 0 ? presetChoice : syncReturnChoice);
    }

    const auto presetText = presetAccess->getDefaultValueForParam (parameter->getParameterID());
    return presetText.isNotEmpty() ? parameter->getValueForText (presetText) : parameter->getDefaultValue();
}

void LabledParameterSlider::mouseDown (const juce::MouseEvent& event)
{
    // JUCE's slider returns on an Alt-click as on a double-click.
    if (event.mods.isAltDown())
        setDoubleClickReturnValue (true, returnValue());

    dragPosition = valueToProportionOfLength (getValue());
    lastDragPoint = event.position;
    // A drag's gesture ends with the drag; an Alt-click's, which JUCE runs at once, as a click's.
    nextEnd = event.mods.isAltDown() ? GestureEnd::afterNextBlock : GestureEnd::atOnce;
    juce::Slider::mouseDown (event);
    if (! editing)
        nextEnd = GestureEnd::afterNextBlock;
}

void LabledParameterSlider::mouseDrag (const juce::MouseEvent& event)
{
    // JUCE measures a drag from where it started, which leaves no room for a change of
    // speed midway; here each move counts from the last one, right and up both raising.
    if (! editing || ! isEnabled())
        return;

    const auto movement = (event.position.x - lastDragPoint.x) + (lastDragPoint.y - event.position.y);
    lastDragPoint = event.position;
    const double speed = event.mods.isShiftDown() ? fineSpeed : 1.0;
    dragPosition = juce::jlimit (0.0, 1.0, dragPosition + movement * speed / getMouseDragSensitivity());
    setValue (snapValue (proportionOfLengthToValue (dragPosition), absoluteDrag), juce::sendNotificationSync);
}

void LabledParameterSlider::mouseDoubleClick (const juce::MouseEvent& event)
{
    if (! isEnabled())
        return;

    setDoubleClickReturnValue (true, returnValue());
    // Inside the drag of its second press, which would end the gesture at once.
    nextEnd = GestureEnd::afterNextBlock;
    juce::Slider::mouseDoubleClick (event);
}

void LabledParameterSlider::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    if (! isEnabled() || ! isScrollWheelEnabled() || event.mods.isAnyMouseButtonDown())
    {
        juce::Component::mouseWheelMove (event, wheel);
        return;
    }

    // Some systems deliver one wheel event twice.
    if (event.eventTime == lastWheelTime)
        return;
    lastWheelTime = event.eventTime;

    const auto amount = (std::abs (wheel.deltaX) > std::abs (wheel.deltaY) ? -wheel.deltaX : wheel.deltaY) * (wheel.isReversed ? -1.0f : 1.0f);
    if (amount == 0.0f)
        return;

    hideTextBox (false);
    moveBy (amount * wheelStep * (event.mods.isShiftDown() ? fineSpeed : 1.0));
}

bool LabledParameterSlider::keyPressed (const juce::KeyPress& key)
{
    // Keys with Ctrl, Alt or Command belong to the host or the app.
    const auto mods = key.getModifiers();
    if (! isEnabled() || mods.isCtrlDown() || mods.isAltDown() || mods.isCommandDown())
        return false;

    const int code = key.getKeyCode();
    const int direction = (code == juce::KeyPress::upKey || code == juce::KeyPress::rightKey)    ? 1
                          : (code == juce::KeyPress::downKey || code == juce::KeyPress::leftKey) ? -1
                                                                                                 : 0;
    if (direction == 0)
        return false;

    moveBy (direction * keyStep * (mods.isShiftDown() ? fineSpeed : 1.0));
    return true;
}

void LabledParameterSlider::keepValueBoxOutOfTabOrder()
{
    // JUCE makes an editable value box a stop of its own; the knob is the one stop, and
    // a click into the box still opens it for typing.
    for (auto* child : getChildren())
        if (auto* valueBox = dynamic_cast<juce::Label*> (child))
            valueBox->setWantsKeyboardFocus (false);
}

void LabledParameterSlider::lookAndFeelChanged()
{
    juce::Slider::lookAndFeelChanged();
    keepValueBoxOutOfTabOrder();
}

void LabledParameterSlider::enablementChanged()
{
    juce::Slider::enablementChanged();
    keepValueBoxOutOfTabOrder();
}
