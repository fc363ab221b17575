#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace morvetta
{

// The text that preset files and the host state store for a parameter's current value:
// floats with two decimals, ints as integers, choices by name.
juce::String currentText (const juce::AudioProcessorParameter& parameter);

// The text for a normalised number as the older preset versions meant it. Their choice
// mapping is index = trunc (n × count), not JUCE's rounding of n × (count − 1).
juce::String textForNormalised (const juce::AudioProcessorParameter& parameter, float normalised);

// The current value as a normalised number in the older versions' mapping, the inverse
// of textForNormalised.
float currentNormalised (const juce::AudioProcessorParameter& parameter);

// Visits the parameters that have an ID, in host order: those are the ones presets hold.
template<typename Visit>
void forEachParameterWithId (juce::AudioProcessor& processor, Visit&& visit)
{
    for (auto* parameter : processor.getParameters())
        if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter))
            visit (*withId);
}

} // namespace morvetta
