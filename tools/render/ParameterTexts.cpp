/*
 * Turns a typed ID and value into a parameter change: apply looks up the parameter, parses the
 * text for it and sets it, and either lookup failing leaves the processor untouched.
 */
#include "render/ParameterTexts.h"

#include "render/RenderMessages.h"
#include "rules/ParameterText.h"

namespace morvetta::render
{

ParameterTexts::ParameterTexts (juce::AudioProcessor& processorToSet)
    : processor (processorToSet)
{
}

juce::String ParameterTexts::validIds() const
{
    juce::StringArray ids;
    for (const auto& row : parameterTable)
        ids.add (row.id);

    return ids.joinIntoString (", ");
}

juce::Result ParameterTexts::apply (const juce::String& id, const juce::String& text) const
{
    auto* parameter = findParameter (processor, id);
    if (parameter == nullptr)
        return juce::Result::fail ("unknown parameter " + quoted (id) + "; the parameters are: " + validIds());

    const auto value = valueForTypedText (*parameter, text);
    if (! value.has_value())
        return juce::Result::fail (parameter->getParameterID() + " takes " + describeTypedValues (*parameter) + " (not " + quoted (text) + ")");

    // JUCE takes host values normalised to 0 to 1, so the parsed value is converted first; 50 in a
    // linear range of 0 to 100 becomes 0.5.
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (*value));
    return juce::Result::ok();
}

} // namespace morvetta::render
