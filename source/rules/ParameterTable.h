#pragma once

#include "engine/ParameterList.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <initializer_list>

namespace morvetta
{

// The parameter IDs, by which parameters are found, saved and bound to controls.
namespace ids
{
#define MORVETTA_PARAMETER_ID(id, ...) inline constexpr const char* id = #id;
MORVETTA_PARAMETERS (MORVETTA_PARAMETER_ID)
#undef MORVETTA_PARAMETER_ID
} // namespace ids

// One row per entry of the parameter list, in host order. Whatever needs the parameters at
// run time (creation, lookup, texts, tests) reads them from here.
struct ParameterRow
{
    const char* id;
    const char* name;
    ParameterKind kind;
    float minimum;
    float maximum;
    float defaultValue;
    std::initializer_list<const char*> choices;
};

extern const std::array<ParameterRow, parameterCount> parameterTable;

// Files of the older versions hold the first seventeen parameters at most; those added
// since were not there to be saved, so such a file sets them to their defaults.
inline constexpr int parametersOfTheOlderVersions = 17;

// The five grain position algorithms, in choice index order.
juce::StringArray algorithmNames();

// A choice parameter's names in index order; none for the other kinds.
juce::StringArray choiceNames (const ParameterRow& row);

// The processor's parameter with exactly this ID, or nullptr.
juce::RangedAudioParameter* findParameter (const juce::AudioProcessor& processor, const juce::String& id);

} // namespace morvetta
