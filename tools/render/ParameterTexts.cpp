#include "render/ParameterTexts.h"

namespace morvetta::render
{

namespace
{
bool isNumber (const juce::String& text)
{
    return text.isNotEmpty() && text.containsOnly ("0123456789.-+eE") && text.containsAnyOf ("0123456789");
}

juce::String rangeOf (const juce::RangedAudioParameter& parameter)
{
    const auto& range = parameter.getNormalisableRange();
    return parameter.getText (parameter.convertTo0to1 (range.start), 16) + " to " + parameter.getText (parameter.convertTo0to1 (range.end), 16);
}

juce::Result choiceValue (const juce::AudioParameterChoice& choice, const juce::String& text, float& value)
{
    const int index = choice.choices.indexOf (text, true);
    if (index < 0)
        return juce::Result::fail (choice.paramID + " takes one of: " + choice.choices.joinIntoString (", ") + " (not \"" + text + "\")");

    value = static_cast<float> (index);
    return juce::Result::ok();
}

juce::Result numericValue (const juce::RangedAudioParameter& parameter, const juce::String& text, float& value)
{
    const bool whole = dynamic_cast<const juce::AudioParameterInt*> (&parameter) != nullptr;
    const auto& range = parameter.getNormalisableRange();
    const auto wanted = text.getDoubleValue();
    const bool valid = isNumber (text) && wanted >= range.start && wanted <= range.end && (! whole || text.containsOnly ("0123456789-+"));

    if (! valid)
        return juce::Result::fail (parameter.getParameterID() + " takes " + (whole ? "a whole number" : "a number") + " from " + rangeOf (parameter)
                                   + " (not \"" + text + "\")");

    value = static_cast<float> (wanted);
    return juce::Result::ok();
}
} // namespace

ParameterTexts::ParameterTexts (juce::AudioProcessor& processorToSet)
    : processor (processorToSet)
{
}

juce::RangedAudioParameter* ParameterTexts::find (const juce::String& id) const
{
    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter); ranged != nullptr && ranged->getParameterID() == id)
            return ranged;

    return nullptr;
}

juce::String ParameterTexts::validIds() const
{
    juce::StringArray ids;
    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            ids.add (ranged->getParameterID());

    return ids.joinIntoString (", ");
}

juce::Result ParameterTexts::apply (const juce::String& id, const juce::String& text) const
{
    auto* parameter = find (id);
    if (parameter == nullptr)
        return juce::Result::fail ("unknown parameter \"" + id + "\"; the parameters are: " + validIds());

    float value = 0.0f;
    const auto* choice = dynamic_cast<const juce::AudioParameterChoice*> (parameter);
    const auto result = choice != nullptr ? choiceValue (*choice, text, value) : numericValue (*parameter, text, value);

    if (result.wasOk())
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));

    return result;
}

} // namespace morvetta::render
