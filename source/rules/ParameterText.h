#pragma once

#include "rules/ParameterTable.h"

#include <optional>

// Every text form of a parameter value, in one place: what the processor answers hosts,
// what preset files and the host state store and read back, what the older preset
// versions meant by their numbers, and what the renderer accepts on its command line.
namespace morvetta
{

// A float parameter's text: exactly two decimals by scaling, adding a half and
// truncating; negative zero prints unsigned. Any float has one: a magnitude too large
// for the whole hundredths to fit in 64 bits prints its exact whole digits, a value that
// is not finite prints as "nan", "inf" or "-inf".
juce::String formatTwoDecimals (float value);

// The plain value for a text from a file, a host state or typing, always inside the
// range: a choice by its exact name (an unknown one gives the first), an int by its
// leading integer, a float by its leading number (not a number gives the default).
float valueForText (const ParameterRow& row, const juce::StringArray& choices, const juce::String& text);

// True when the text is wholly one decimal number: a sign, digits with at most one point,
// an exponent. The older versions' numbers are read so; "0x32" or "inf" are not.
bool isWholeNumber (const juce::String& text);

// True when a parameter of the row reads a stored text whole, with nothing of it left
// unread: a choice one of its names exactly, an int a whole number, a float a decimal one.
bool readsWhole (const ParameterRow& row, const juce::String& text);

// The text that preset files and the host state store for a parameter's current value:
// floats with two decimals, ints as integers, choices by name.
juce::String currentText (const juce::RangedAudioParameter& parameter);

// The text for a normalised number as the older preset versions meant it. Their choice
// mapping is index = trunc (n × count), not JUCE's rounding of n × (count − 1).
juce::String textForNormalised (const juce::RangedAudioParameter& parameter, float normalised);

// The current value as a normalised number in the older versions' mapping, the inverse
// of textForNormalised.
float currentNormalised (const juce::RangedAudioParameter& parameter);

// The plain value for a text typed on a command line, or nothing when the text is not
// exactly a value of the parameter: a choice's name in any case, a whole number for an
// int, a number for a float, inside the range with its ends as they are shown.
std::optional<float> valueForTypedText (const juce::RangedAudioParameter& parameter, const juce::String& text);

// The plain value for a text typed into the editor, or nothing when it cannot be read: a
// decimal number, on the Hz controls with "k" for thousands, optionally followed by the
// control's unit ("Hz", "ms", "dB", "%"). An int is rounded to the nearest step (halves
// up) and any value is brought into the range.
std::optional<float> valueForEditorText (const juce::RangedAudioParameter& parameter, const juce::String& text);

// What valueForTypedText accepts, for example "a number from 0.10 to 2.00".
juce::String describeTypedValues (const juce::RangedAudioParameter& parameter);

// The table row of one of the processor's parameters.
const ParameterRow& rowOf (const juce::RangedAudioParameter& parameter);

// Visits the processor's parameters in host order: those are the ones presets hold.
template<typename Visit>
void forEachParameter (juce::AudioProcessor& processor, Visit&& visit)
{
    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            visit (*ranged);
}

} // namespace morvetta
