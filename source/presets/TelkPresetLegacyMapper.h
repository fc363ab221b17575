#pragma once

#include "presets/StoredValues.h"

#include <juce_core/juce_core.h>

// Converts a preset or state of an older version into current value sets.
class TelkPresetLegacyMapper
{
public:
    virtual ~TelkPresetLegacyMapper() = default;

    virtual bool isPresetVersionNameSupported (juce::String versionTag) = 0;
    virtual void decodeElementToMap (juce::XmlElement* root,
                                     juce::StringPairArray& paramValues,
                                     juce::StringPairArray& nonParamValues) = 0;
    // Which of the values that a root of a supported version stores can be read whole.
    virtual StoredValues::Check checkStoredValues (const juce::XmlElement& root) = 0;
};
