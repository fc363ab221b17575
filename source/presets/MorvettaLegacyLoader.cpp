/*
 * Translates older saved roots, which keep their values as attributes of the root itself, into the
 * parameter texts and editor size that the codecs work with. The root's tag name picks a layout,
 * and the support test, the check and the decoding all go by that one choice. The codecs find the
 * loader by the support test and run the check before they decode. Decoding walks the processor's
 * parameters rather than the stored attributes, so a parameter that the root lacks gets an entry
 * too.
 */
#include "presets/MorvettaLegacyLoader.h"

#include "rules/EditorSize.h"
#include "rules/ParameterText.h"

namespace
{
// The most characters kept of a text made from a normalised number; texts that were stored as such
// are not cut.
constexpr int legacyTextLength = 99;

// The first builds' preDelay ran from 1 to 300 ms; now it runs from 1 to 700 ms.
float fromOldPreDelayScale (float normalised)
{
    // Both ranges start at 1 ms, so only their spans of 299 and 699 ms matter. An old 1.0 meant
    // 300 ms, which is 299 / 699, about 0.428, on the present scale.
    return normalised / 699.0f * 299.0f;
}

// A missing attribute leaves one of the parameters that these versions knew where it is.
float storedNormalised (const juce::XmlElement& root, const juce::RangedAudioParameter& parameter)
{
    if (root.hasAttribute (parameter.paramID))
        return static_cast<float> (root.getDoubleAttribute (parameter.paramID));

    // The index tells old parameters from new ones, so this holds only while the older parameters
    // come first in the processor. One inserted among them would shift the rest across the limit.
    if (parameter.getParameterIndex() < morvetta::parametersOfTheOlderVersions)
        return morvetta::currentNormalised (parameter);

    // A parameter added later cannot be in such a root and starts from its default, which is
    // normalised like the other two results.
    return parameter.getDefaultValue();
}

void storeEditorSize (const juce::XmlElement& root, const char* key, int minimum, juce::StringPairArray& values)
{
    values.set (key, juce::String (morvetta::restoredEditorSize (root.getStringAttribute (key), minimum)));
}
} // namespace

MorvettaLegacyLoader::MorvettaLegacyLoader (juce::AudioProcessor* processorToRead)
    : processor (processorToRead)
{
}

// The one place that ties tags to layouts: a tag added here is at once supported, checked and
// decoded. Whole tags are compared without regard to case, so V1 does not also catch V1a or V1b.
MorvettaLegacyLoader::Layout MorvettaLegacyLoader::layoutOf (const juce::String& versionTag)
{
    if (versionTag.equalsIgnoreCase ("MYPLUGINSETTINGS") || versionTag.equalsIgnoreCase ("TelkMorvettaV1"))
        return Layout::normalisedOldPreDelay;

    if (versionTag.equalsIgnoreCase ("TelkMorvettaV1a"))
        return Layout::normalised;

    if (versionTag.equalsIgnoreCase ("TelkMorvettaV1b"))
        return Layout::texts;

    return Layout::unknown;
}

bool MorvettaLegacyLoader::isPresetVersionNameSupported (juce::String versionTag)
{
    return layoutOf (versionTag) != Layout::unknown;
}

void MorvettaLegacyLoader::decodeElementToMap (juce::XmlElement* root,
                                               juce::StringPairArray& paramValues,
                                               juce::StringPairArray& nonParamValues)
{
    // The editor size is stored the same way in all the layouts, so it is read before they part.
    storeEditorSize (*root, "uiWidth", morvetta::minimumEditorWidth, nonParamValues);
    storeEditorSize (*root, "uiHeight", morvetta::minimumEditorHeight, nonParamValues);

    switch (layoutOf (root->getTagName()))
    {
        case Layout::normalisedOldPreDelay: decodeNormalised (*root, true, paramValues); break;
        case Layout::normalised: decodeNormalised (*root, false, paramValues); break;
        case Layout::texts: decodeTexts (*root, paramValues); break;
        case Layout::unknown: break;
    }
}

StoredValues::Check MorvettaLegacyLoader::checkStoredValues (const juce::XmlElement& root)
{
    switch (layoutOf (root.getTagName()))
    {
        // The old preDelay scale changes what a number means, not how it is written, so both
        // layouts pass the same check.
        case Layout::normalisedOldPreDelay:
        case Layout::normalised: return StoredValues::ofAttributes (root, StoredValues::Form::normalised);
        case Layout::texts: return StoredValues::ofAttributes (root, StoredValues::Form::texts);
        case Layout::unknown: break;
    }

    // The codecs reach a loader only through its support test, so they do not get here with an
    // unknown tag.
    return { {}, false };
}

void MorvettaLegacyLoader::decodeNormalised (const juce::XmlElement& root, bool oldPreDelayScale, juce::StringPairArray& paramValues)
{
    morvetta::forEachParameter (*processor,
                                [&] (juce::RangedAudioParameter& parameter)
                                {
                                    auto normalised = storedNormalised (root, parameter);

                                    // Has to happen while the value is still a number, because
                                    // only its text is stored below.
                                    if (oldPreDelayScale && parameter.paramID.equalsIgnoreCase (morvetta::ids::preDelay))
                                        normalised = fromOldPreDelayScale (normalised);

                                    paramValues.set (parameter.paramID,
                                                     morvetta::textForNormalised (parameter, normalised).substring (0, legacyTextLength));
                                });
}

// The stored texts go in unchanged. Unlike decodeNormalised, this never takes a parameter's
// current value for a missing attribute.
void MorvettaLegacyLoader::decodeTexts (const juce::XmlElement& root, juce::StringPairArray& paramValues)
{
    // A missing attribute stores an empty text, which resets the parameter to its default.
    morvetta::forEachParameter (*processor,
                                [&] (juce::RangedAudioParameter& parameter)
                                { paramValues.set (parameter.paramID, root.getStringAttribute (parameter.paramID)); });
}
