#pragma once

#include "editor/HeldGesture.h"

#include <juce_audio_processors/juce_audio_processors.h>

// A group box of lamp buttons, one per choice of a choice parameter, lit for the
// current choice. Each click writes the parameter at once, in a gesture held open until
// the host has processed it; polling follows other changes.
class ParameterButtonGroup : public juce::GroupComponent
    , public juce::Timer
    , public juce::Button::Listener
{
public:
    static constexpr int pollIntervalMs = 33;

    explicit ParameterButtonGroup (juce::AudioParameterChoice* parameter, const GestureClock& gestureClock = GestureClock::timeOnly());
    ~ParameterButtonGroup() override;

    void timerCallback() override;
    void buttonClicked (juce::Button* button) override;
    void resized() override;

    int getNumButtons() const noexcept { return buttons.size(); }
    juce::ToggleButton* getButton (int index) const noexcept { return buttons[index]; }

    // The radio group shared by the buttons of one parameter: the parameter ID's 32-bit
    // string hash (h = 31 h + c) modulo 65535.
    static int radioGroupFor (const juce::String& parameterId);

private:
    juce::AudioParameterChoice* parameter;
    juce::OwnedArray<juce::ToggleButton> buttons;
    int lastIndex = -1;
    HeldGesture gesture;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParameterButtonGroup)
};
