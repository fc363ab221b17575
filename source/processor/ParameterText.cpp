#include "processor/ParameterText.h"

#include "processor/ParameterTable.h"

#include <cmath>

namespace morvetta
{

namespace
{
float proportion (float value, float minimum, float maximum)
{
    return (value - minimum) / (maximum - minimum);
}
} // namespace

juce::String currentText (const juce::AudioProcessorParameter& parameter)
{
    // Formatted from the plain value itself: JUCE's getText goes through the normalised
    // value and back, which can move a value that lies on a half to the other side.
    if (auto* choice = dynamic_cast<const juce::AudioParameterChoice*> (&parameter))
        return choice->getCurrentChoiceName();

    if (auto* integer = dynamic_cast<const juce::AudioParameterInt*> (&parameter))
        return juce::String (integer->get());

    if (auto* continuous = dynamic_cast<const juce::AudioParameterFloat*> (&parameter))
        return formatTwoDecimals (continuous->get());

    return parameter.getCurrentValueAsText();
}

juce::String textForNormalised (const juce::AudioProcessorParameter& parameter, float fileNumber)
{
    // Like the parameter's own range, the conversion keeps to 0...1; a number that is not
    // finite is as unreadable as text and reads as 0. Out of range, the plain value would
    // not fit the integer arithmetic below.
    const auto normalised = std::isfinite (fileNumber) ? juce::jlimit (0.0f, 1.0f, fileNumber) : 0.0f;

    if (auto* choice = dynamic_cast<const juce::AudioParameterChoice*> (&parameter))
    {
        const auto count = choice->choices.size();
        return choice->choices[juce::jlimit (0, count - 1, static_cast<int> (normalised * static_cast<float> (count)))];
    }

    if (auto* integer = dynamic_cast<const juce::AudioParameterInt*> (&parameter))
    {
        const auto range = integer->getRange();
        const auto plain = static_cast<float> (range.getStart()) + normalised * static_cast<float> (range.getLength());
        // nearbyint rounds ties to even, as the older versions did.
        return juce::String (juce::jlimit (range.getStart(), range.getEnd(), static_cast<int> (std::nearbyint (plain))));
    }

    if (auto* continuous = dynamic_cast<const juce::AudioParameterFloat*> (&parameter))
        return formatTwoDecimals (continuous->range.start + normalised * (continuous->range.end - continuous->range.start));

    return parameter.getText (normalised, 0);
}

float currentNormalised (const juce::AudioProcessorParameter& parameter)
{
    if (auto* choice = dynamic_cast<const juce::AudioParameterChoice*> (&parameter))
        return juce::jlimit (0.0f, 1.0f, (static_cast<float> (choice->getIndex()) + 0.5f) / static_cast<float> (choice->choices.size()));

    if (auto* integer = dynamic_cast<const juce::AudioParameterInt*> (&parameter))
    {
        const auto range = integer->getRange();
        return proportion (static_cast<float> (integer->get()), static_cast<float> (range.getStart()), static_cast<float> (range.getEnd()));
    }

    if (auto* continuous = dynamic_cast<const juce::AudioParameterFloat*> (&parameter))
        return proportion (continuous->get(), continuous->range.start, continuous->range.end);

    return parameter.getValue();
}

} // namespace morvetta
