#pragma once

#include "presets/TelkPresetUAccess.h"

#include <juce_audio_processors/juce_audio_processors.h>

// A rotary knob with a caption, bound to one parameter through its normalised value. It
// writes user actions to the parameter at once and polls the parameter to follow changes
// made elsewhere (automation, presets, host state).
class LabledParameterSlider : public juce::Slider
    , public juce::Timer
{
public:
    static constexpr int pollIntervalMs = 33;

    // Takes ownership of the caption; neither the preset access nor the parameter is owned.
    LabledParameterSlider (TelkPresetUAccess* presetAccess, juce::Label* caption, juce::AudioProcessorParameterWithID* parameter);
    ~LabledParameterSlider() override;

    void startedDragging() override;
    void stoppedDragging() override;
    void valueChanged() override;
    double getValueFromText (const juce::String& text) override;
    juce::String getTextFromValue (double value) override;
    void timerCallback() override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;

    juce::Label& getCaption() noexcept { return *captionLabel; }
    juce::AudioProcessorParameterWithID& getParameter() noexcept { return *parameter; }

private:
    TelkPresetUAccess* presetAccess;
    std::unique_ptr<juce::Label> captionLabel;
    juce::AudioProcessorParameterWithID* parameter;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LabledParameterSlider)
};
