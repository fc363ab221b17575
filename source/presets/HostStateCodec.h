#pragma once

#include "presets/TelkPresetLegacyMapper.h"

#include <juce_core/juce_core.h>

#include <optional>

// The state blob exchanged with the host: the framework's XML-in-binary wrapper around
// one line of XML holding the current preset, the parameter texts and the editor size.
namespace HostStateCodec
{

struct CurrentPreset
{
    juce::String group;
    juce::String name;
    juce::StringPairArray values;
};

juce::MemoryBlock encode (const juce::String& versionTag,
                          const CurrentPreset& currentPreset,
                          const juce::StringPairArray& paramValues,
                          const juce::StringPairArray& nonParamValues);

// How far a state could be read. The number of each failure is the one its message shows.
enum class Result
{
    restored = 0,
    unreadable = 1,
    noParamValues = 2,
    noNonParamValues = 3,
    unknownVersion = 4
};

// What a current-version state says of its preset; whatever is absent stays as it was
// (the name and group) or is the default preset's (the values).
struct PresetLabel
{
    std::optional<juce::String> name;
    std::optional<juce::String> group;
    std::optional<juce::StringPairArray> values;
};

struct Decoded
{
    Result result = Result::unreadable;
    // The root read, for a diagnostic copy of a rejected state: a state whose values are
    // not whole is unreadable and has one, a text that is not XML has none.
    std::unique_ptr<juce::XmlElement> root;
    // Only in the current version.
    std::optional<PresetLabel> currentPreset;
    // Present up to the part that was missing: a state without parameter values has no
    // editor size either.
    std::optional<juce::StringPairArray> paramValues;
    std::optional<juce::StringPairArray> nonParamValues;
};

Decoded decode (const void* data, int sizeInBytes, const juce::String& versionTag, const juce::Array<TelkPresetLegacyMapper*>& mappers);

} // namespace HostStateCodec
