#pragma once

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
};
