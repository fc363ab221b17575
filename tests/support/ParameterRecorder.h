#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The normalised value, which the typed parameter classes keep private.
inline float normalisedValue (const juce::AudioProcessorParameter& parameter)
{
    return parameter.getValue();
}

inline float normalisedDefault (const juce::AudioProcessorParameter& parameter)
{
    return parameter.getDefaultValue();
}

// Counts the host notifications and gestures of one parameter.
class ParameterRecorder : private juce::AudioProcessorParameter::Listener
{
public:
    explicit ParameterRecorder (juce::AudioProcessorParameter& parameterToWatch)
        : parameter (parameterToWatch)
    {
        parameter.addListener (this);
    }
    ~ParameterRecorder() override { parameter.removeListener (this); }

    int notifications = 0;
    int gestureBegins = 0;
    int gestureEnds = 0;

private:
    void parameterValueChanged (int, float) override { ++notifications; }
    void parameterGestureChanged (int, bool starting) override { ++(starting ? gestureBegins : gestureEnds); }

    juce::AudioProcessorParameter& parameter;
};
