#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace morvetta::render
{

// Sets parameters of a processor from their text forms, refusing unknown IDs and values
// outside a parameter's range with a message that says what would be valid.
class ParameterTexts
{
public:
    explicit ParameterTexts (juce::AudioProcessor& processor);

    juce::Result apply (const juce::String& id, const juce::String& text) const;

private:
    juce::String validIds() const;

    juce::AudioProcessor& processor;
};

} // namespace morvetta::render
