/*
 * Expands the parameter list into a constant table and turns its rows into JUCE parameter objects.
 * createParameter picks the JUCE class from a row's kind and hands it a parser that goes through
 * valueForText, so a text is brought into the range before JUCE normalises it. The other functions
 * read names out of the table or search a processor's parameters by ID.
 */
#include "processor/ParameterTable.h"

#include "processor/NumericParameter.h"
#include "processor/ParameterText.h"

#include <algorithm>

namespace morvetta
{

using K = ParameterKind;

// Made at compile time, so that no other file's static initialisation can find it empty.
#define MORVETTA_PARAMETER_ROW(id, name, kind, minimum, maximum, defaultValue, choices) \
    { ids::id, name, K::kind, minimum, maximum, defaultValue, { MORVETTA_CHOICE_NAMES choices } },
// A row's choices is an initializer_list, which points at its names rather than holding them. The
// table is static, so those arrays outlast any copy of a row.
constexpr std::array<ParameterRow, parameterCount> parameterTable { { MORVETTA_PARAMETERS (MORVETTA_PARAMETER_ROW) } };
#undef MORVETTA_PARAMETER_ROW

juce::StringArray choiceNames (const ParameterRow& row)
{
    return juce::StringArray (row.choices.begin(), static_cast<int> (row.choices.size()));
}

juce::StringArray algorithmNames()
{
    // Wrapping the ID in a juce::String makes == compare characters; two const char pointers would
    // compare addresses.
    const auto row = std::find_if (parameterTable.begin(), parameterTable.end(), [] (const ParameterRow& entry)
                                   { return juce::String (entry.id) == ids::algorithm; });
    return choiceNames (*row);
}

juce::RangedAudioParameter* findParameter (const juce::AudioProcessor& processor, const juce::String& id)
{
    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter); ranged != nullptr && ranged->paramID == id)
            return ranged;

    return nullptr;
}

std::unique_ptr<juce::RangedAudioParameter> createParameter (const ParameterRow& row)
{
    const juce::ParameterID id { row.id, 1 };
    // Captured by value below together with the row, because the parameter keeps the parser and
    // runs it after this function has returned.
    const auto choices = choiceNames (row);

    // Texts come from files, host states and typing: each kind parses by valueForText.
    const auto parse = [row, choices] (const juce::String& text)
    { return valueForText (row, choices, text); };

    switch (row.kind)
    {
        case K::choice:
            // A choice takes its range from its number of names, so no minimum or maximum is
            // passed.
            return std::make_unique<NumericParameter<juce::AudioParameterChoice>> (
                id,
                row.name,
                choices,
                juce::roundToInt (row.defaultValue),
                juce::AudioParameterChoiceAttributes().withValueFromStringFunction (
                    [parse] (const juce::String& text)
                    { return juce::roundToInt (parse (text)); }));

        case K::integer:
            return std::make_unique<NumericParameter<juce::AudioParameterInt>> (
                id,
                row.name,
                juce::roundToInt (row.minimum),
                juce::roundToInt (row.maximum),
                juce::roundToInt (row.defaultValue),
                juce::AudioParameterIntAttributes().withValueFromStringFunction (
                    [parse] (const juce::String& text)
                    { return juce::roundToInt (parse (text)); }));

        case K::continuous:
            // Leaves the switch for the code below, which builds the float parameter.
            break;
    }

    const auto attributes = juce::AudioParameterFloatAttributes()
                                .withStringFromValueFunction (
                                    [] (float value, int maximumLength)
                                    {
                                        const auto text = formatTwoDecimals (value);
                                        // A limit of 0 or less gives the whole text. A positive
                                        // one cuts plain characters, so "250.00" at 4 becomes
                                        // "250.".
                                        return maximumLength > 0 ? text.substring (0, maximumLength) : text;
                                    })
                                .withValueFromStringFunction (parse);

    return std::make_unique<NumericParameter<juce::AudioParameterFloat>> (id,
                                                                          row.name,
                                                                          juce::NormalisableRange<float> (row.minimum, row.maximum),
                                                                          row.defaultValue,
                                                                          attributes);
}

} // namespace morvetta
