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
    // What the host heard, in order: "begin", "value" and "end".
    juce::StringArray events;

    // The events with each run of values counted once: "begin value end" for one gesture.
    juce::String summary() const
    {
        juce::StringArray runs;
        for (const auto& event : events)
            if (runs.isEmpty() || event != "value" || runs[runs.size() - 1] != "value")
                runs.add (event);
        return runs.joinIntoString (" ");
    }

private:
    void parameterValueChanged (int, float) override
    {
        ++notifications;
        events.add ("value");
    }
    void parameterGestureChanged (int, bool starting) override
    {
        ++(starting ? gestureBegins : gestureEnds);
        events.add (starting ? "begin" : "end");
    }

    juce::AudioProcessorParameter& parameter;
};
