#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

namespace morvetta
{

enum class ParameterKind
{
    choice,
    integer,
    continuous
};

// One row per automatable parameter, in host order. Everything that needs a list of
// parameters (creation, lookup, texts, tests) reads it from here.
struct ParameterSpec
{
    const char* id;
    const char* name;
    ParameterKind kind;
    float minimum;
    float maximum;
    float defaultValue;
};

inline constexpr int parameterCount = 17;

extern const std::array<ParameterSpec, parameterCount> parameterTable;

// The five grain position algorithms, in choice index order.
juce::StringArray algorithmNames();

// A parameter's value as preset files and the host state store it: floats with exactly
// two decimals by scaling, adding a half and truncating; negative zero prints unsigned.
juce::String formatTwoDecimals (float value);

std::unique_ptr<juce::RangedAudioParameter> createParameter (const ParameterSpec& spec,
                                                             const juce::StringArray& choices);

} // namespace morvetta
