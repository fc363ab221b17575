/*
 * Both entry points feed one walk over the parameter table, passing it a way to fetch a stored
 * text by ID. The walk sorts each parameter into absent, unreadable or sound, and changes no
 * value.
 */
#include "presets/StoredValues.h"

#include "rules/ParameterText.h"

#include <optional>

namespace StoredValues
{

namespace
{
// Visits every parameter with its stored value, or nothing when it is absent.
template<typename StoredValueOf>
Check check (StoredValueOf&& storedValueOf, Form form)
{
    Check result;

    for (size_t index = 0; index < morvetta::parameterTable.size(); ++index)
    {
        const auto& row = morvetta::parameterTable[index];
        const std::optional<juce::String> stored = storedValueOf (row.id);

        // Absence counts only below parametersOfTheOlderVersions: if that were 40, a missing row
        // 39 would clear the flag and a missing row 40 would not. Newer parameters must therefore
        // stay at the table's end.
        if (! stored.has_value())
            result.holdsEveryOlderParameter = result.holdsEveryOlderParameter && static_cast<int> (index) >= morvetta::parametersOfTheOlderVersions;
        else if (! (form == Form::texts ? morvetta::readsWhole (row, *stored) : morvetta::isWholeNumber (*stored)))
            result.unreadable.add (row.id);
    }

    return result;
}
} // namespace

Lookup::Lookup (const juce::StringPairArray& valuesToRead)
    : values (valuesToRead)
{
}

std::optional<juce::String> Lookup::find (const char* id)
{
    const auto& keys = values.getAllKeys();
    const auto index = next < keys.size() && keys.getReference (next) == id ? next : keys.indexOf (id, values.getIgnoresCase());

    if (index < 0)
        return std::nullopt;

    // A miss returns before this and leaves the guess alone, so the key after a gap still matches
    // at once.
    next = index + 1;
    return values.getAllValues().getReference (index);
}

Check ofTexts (const juce::StringPairArray& values)
{
    Lookup lookup (values);
    return check ([&lookup] (const char* id)
                  { return lookup.find (id); },
                  Form::texts);
}

Check ofAttributes (const juce::XmlElement& element, Form form)
{
    // An attribute that is present but empty still counts as stored, and its text is checked.
    return check ([&element] (const char* id)
                  { return element.hasAttribute (id) ? std::optional<juce::String> (element.getStringAttribute (id)) : std::nullopt; },
                  form);
}

} // namespace StoredValues
