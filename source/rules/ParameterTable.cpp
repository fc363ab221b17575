/*
 * Expands the shared parameter list into a constant table of rows and answers lookups: names from
 * the table, live parameters from a processor by ID.
 */
#include "rules/ParameterTable.h"

#include <algorithm>

namespace morvetta
{

using K = ParameterKind;

// Made at compile time, so that no other file's static initialisation can find it empty.
#define MORVETTA_PARAMETER_ROW(id, name, kind, minimum, maximum, defaultValue, choices) \
    { ids::id, name, K::kind, minimum, maximum, defaultValue, { MORVETTA_CHOICE_NAMES choices } },
// The header's extern declaration gives this array external linkage; a constexpr array without it
// would be private to this file and others could not link to it.
constexpr std::array<ParameterRow, parameterCount> parameterTable { { MORVETTA_PARAMETERS (MORVETTA_PARAMETER_ROW) } };
#undef MORVETTA_PARAMETER_ROW

juce::StringArray choiceNames (const ParameterRow& row)
{
    return juce::StringArray (row.choices.begin(), static_cast<int> (row.choices.size()));
}

juce::StringArray algorithmNames()
{
    const auto row = std::find_if (parameterTable.begin(), parameterTable.end(), [] (const ParameterRow& entry)
                                   { return juce::String (entry.id) == ids::algorithm; });
    // The search cannot miss: ids::algorithm and its row come from the same list entry.
    return choiceNames (*row);
}

juce::RangedAudioParameter* findParameter (const juce::AudioProcessor& processor, const juce::String& id)
{
    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter); ranged != nullptr && ranged->paramID == id)
            return ranged;

    return nullptr;
}

} // namespace morvetta
