#pragma once

#include "editor/HeldGesture.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

// A lamp button for a choice parameter whose first choice means Off: a click turns it on
// at the choice onChoice() gives, or back to Off, in a gesture held open until the host has
// processed it; it is lit while the
// parameter is anything but Off. Polling follows other changes.
class ParameterLamp : public juce::ToggleButton
    , public juce::Timer
{
public:
    static constexpr int pollIntervalMs = 33;

    ParameterLamp (juce::AudioParameterChoice* parameter,
                   const juce::String& caption,
                   juce::Colour colour,
                   std::function<int()> onChoice,
                   const GestureClock& gestureClock = GestureClock::timeOnly());
    ~ParameterLamp() override;

    void timerCallback() override;
    using juce::ToggleButton::clicked;
    void clicked() override;

    juce::AudioParameterChoice& getParameter() noexcept { return *parameter; }

private:
    juce::AudioParameterChoice* parameter;
    std::function<int()> onChoice;
    HeldGesture gesture;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParameterLamp)
};
