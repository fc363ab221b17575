#pragma once

#include "presets/TelkPresetLegacyMapper.h"

#include <juce_core/juce_core.h>

// Preset files: the XML text, its reading and writing, and what a file's root holds.
// The host state shares the XML rules (HostStateCodec).
namespace PresetFileCodec
{

// The first mapper that reads this version tag, or nullptr.
TelkPresetLegacyMapper* findLegacyMapper (const juce::Array<TelkPresetLegacyMapper*>& mappers, const juce::String& versionTag);

// XML text as preset files and states hold it, up to its first zero byte; nullptr when it
// is not well-formed UTF-8 and XML, or holds what StrictXml refuses.
std::unique_ptr<juce::XmlElement> parseXmlText (const void* bytes, size_t size);

// Written whole or not at all (WholeFileWriter); on failure the reason, as the system
// gives it.
juce::Result writeXmlFile (const juce::XmlElement& root, const juce::File& target);

juce::XmlElement* firstChildIgnoringCase (juce::XmlElement& parent, const char* name);
void attributesToStringPairs (const juce::XmlElement& element, juce::StringPairArray& values);
void stringPairsToAttributes (juce::XmlElement& element, const juce::StringPairArray& values);

enum class Result
{
    values, // the parameter values of the preset
    noValues, // unreadable, or a current version without values: a failure
    unknownVersion // a version no mapper reads: nothing to load
};

struct Decoded
{
    Result result;
    juce::StringPairArray values;
    // The parameters whose stored value could not be read whole: left out of the values,
    // so that they load their defaults.
    juce::StringArray unreadable = {};
};

// The values a preset's root element holds, in the current version or through a mapper.
Decoded decodeRoot (juce::XmlElement& root, const juce::String& versionTag, const juce::Array<TelkPresetLegacyMapper*>& mappers);

// The same for a whole file's bytes.
Decoded decode (const void* bytes, size_t size, const juce::String& versionTag, const juce::Array<TelkPresetLegacyMapper*>& mappers);

// A preset file's root for the values, in the current version.
std::unique_ptr<juce::XmlElement> encode (const juce::String& versionTag, const juce::StringPairArray& values);

} // namespace PresetFileCodec
