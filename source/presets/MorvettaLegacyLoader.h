#pragma once

#include "presets/TelkPresetLegacyMapper.h"

namespace juce
{
class AudioProcessor;
}

// Reads Morvetta's older preset files and host states: the first builds' state
// ("MYPLUGINSETTINGS"), V1 and V1a with normalised numbers, V1b with texts.
class MorvettaLegacyLoader : public TelkPresetLegacyMapper
{
public:
    // Reads the parameters of this processor, which outlives the loader.
    explicit MorvettaLegacyLoader (juce::AudioProcessor* processorToRead);

    bool isPresetVersionNameSupported (juce::String versionTag) override;
    void decodeElementToMap (juce::XmlElement* root,
                             juce::StringPairArray& paramValues,
                             juce::StringPairArray& nonParamValues) override;
    StoredValues::Check checkStoredValues (const juce::XmlElement& root) override;

private:
    enum class Layout
    {
        normalisedOldPreDelay,
        normalised,
        texts,
        unknown
    };

    static Layout layoutOf (const juce::String& versionTag);
    void decodeNormalised (const juce::XmlElement& root, bool oldPreDelayScale, juce::StringPairArray& paramValues);
    void decodeTexts (const juce::XmlElement& root, juce::StringPairArray& paramValues);

    juce::AudioProcessor* processor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MorvettaLegacyLoader)
};
