#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Mouse events built by hand, so that controls can be driven without a display or a
// real pointer. The main mouse source stays up, so controls that ask whether a button
// is held down hear "no". The modifiers are those of the event: the left button and any
// keys held with it.
inline juce::MouseEvent mouseEventOn (juce::Component& component,
                                      juce::Point<float> position = {},
                                      int clicks = 1,
                                      bool dragged = false,
                                      juce::ModifierKeys modifiers = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                                      juce::Time now = juce::Time::getCurrentTime())
{
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(),
                             position,
                             modifiers,
                             juce::MouseInputSource::defaultPressure,
                             juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation,
                             juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY,
                             &component,
                             &component,
                             now,
                             position,
                             now,
                             clicks,
                             dragged);
}
