#include "rules/ParameterText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace morvetta
{

namespace
{
using K = ParameterKind;

float proportion (float value, float minimum, float maximum)
{
    return (value - minimum) / (maximum - minimum);
}

// The parameter objects are made from their rows, so a row's kind tells the type.
const juce::AudioParameterChoice& asChoice (const juce::RangedAudioParameter& parameter)
{
    return static_cast<const juce::AudioParameterChoice&> (parameter);
}

const juce::AudioParameterInt& asInt (const juce::RangedAudioParameter& parameter)
{
    return static_cast<const juce::AudioParameterInt&> (parameter);
}

const juce::AudioParameterFloat& asFloat (const juce::RangedAudioParameter& parameter)
{
    return static_cast<const juce::AudioParameterFloat&> (parameter);
}

// The decimal digits of a whole number of any double's size (the largest has 309).
juce::String exactWholeDigits (double whole)
{
    std::array<char, 320> digits {};
    const auto end = std::to_chars (digits.data(), digits.data() + digits.size(), whole, std::chars_format::fixed, 0).ptr;
    return juce::String (digits.data(), static_cast<size_t> (end - digits.data()));
}

bool isNumber (const juce::String& text)
{
    return text.isNotEmpty() && text.containsOnly ("0123456789.-+eE") && text.containsAnyOf ("0123456789");
}

// The index of the choice of this name in any case, as a plain value.
std::optional<float> choiceNamed (const juce::RangedAudioParameter& parameter, const juce::String& name)
{
    const int index = asChoice (parameter).choices.indexOf (name, true);
    return index < 0 ? std::nullopt : std::optional<float> (static_cast<float> (index));
}

// What a number may hold beyond a sign and digits.
struct NumberForm
{
    bool point;
    bool exponent;
};

bool skipDigits (juce::String::CharPointerType& character)
{
    const auto start = character;
    while (*character >= '0' && *character <= '9')
        ++character;
    return character != start;
}

// True when the whole text is one number of the form: an optional sign, then digits (at
// most one point among them, where allowed), then an exponent where allowed. No "inf",
// no "0x", nothing before or after.
bool hasForm (const juce::String& text, NumberForm form)
{
    auto character = text.getCharPointer();
    if (*character == '+' || *character == '-')
        ++character;

    bool digits = skipDigits (character);
    if (form.point && *character == '.')
        digits = skipDigits (++character) || digits;

    if (digits && form.exponent && (*character == 'e' || *character == 'E'))
    {
        if (*++character == '+' || *character == '-')
            ++character;
        digits = skipDigits (character);
    }

    return digits && character.isEmpty();
}

// The unit is part of a parameter's name ("Low Cut Hz", "Fix Delay (ms)").
juce::String unitOf (const ParameterRow& row)
{
    for (const char* unit : { "Hz", "ms", "dB", "%" })
        if (juce::String (row.name).containsWholeWord (unit))
            return unit;
    return {};
}

juce::String withoutEnding (const juce::String& text, const juce::String& ending)
{
    return text.endsWithIgnoreCase (ending) ? text.dropLastCharacters (ending.length()).trimEnd() : text;
}

juce::String shownValue (const juce::RangedAudioParameter& parameter, float plainValue)
{
    return parameter.getText (parameter.convertTo0to1 (plainValue), 16);
}

// A typed number is compared with the range ends as they are shown: 0.1 is a float just
// above the decimal 0.1, so comparing with the float itself would turn the typed end away.
bool isInShownRange (const juce::RangedAudioParameter& parameter, double value)
{
    const auto& range = parameter.getNormalisableRange();
    return value >= shownValue (parameter, range.start).getDoubleValue() && value <= shownValue (parameter, range.end).getDoubleValue();
}
} // namespace

juce::String formatTwoDecimals (float value)
{
    if (! std::isfinite (value))
        return std::isnan (value) ? "nan" : (value < 0.0f ? "-inf" : "inf");

    // The rounding rule works on the float widened to double, so a value that lies
    // exactly on a half always rounds up in magnitude.
    const auto magnitude = std::abs (static_cast<double> (value));
    const auto scaled = 100.0 * magnitude + 0.5;
    const auto sign = juce::String (value < 0.0f ? "-" : "");

    // 2^63 hundredths: from here on the cast would overflow. Every float this large is whole.
    if (scaled >= 9223372036854775808.0)
        return sign + exactWholeDigits (magnitude) + ".00";

    const auto hundredths = static_cast<juce::int64> (scaled);
    const auto whole = juce::String (hundredths / 100);
    const auto fraction = juce::String (hundredths % 100).paddedLeft ('0', 2);
    return sign + whole + "." + fraction;
}

float valueForText (const ParameterRow& row, const juce::StringArray& choices, const juce::String& text)
{
    // JUCE's own parsing would hand an out-of-range or NaN value to its normalisation.
    switch (row.kind)
    {
        case K::choice:
            return static_cast<float> (juce::jmax (0, choices.indexOf (text)));

        case K::integer:
            return static_cast<float> (juce::jlimit (juce::roundToInt (row.minimum), juce::roundToInt (row.maximum), text.getIntValue()));

        case K::continuous:
            break;
    }

    const auto value = text.getFloatValue();
    return std::isnan (value) ? row.defaultValue : juce::jlimit (row.minimum, row.maximum, value);
}

bool isWholeNumber (const juce::String& text)
{
    return hasForm (text, { true, true });
}

bool readsWhole (const ParameterRow& row, const juce::String& text)
{
    switch (row.kind)
    {
        case K::choice: return std::any_of (row.choices.begin(), row.choices.end(), [&text] (const char* name)
                                            { return text == name; });
        case K::integer: return hasForm (text, { false, false });
        case K::continuous: break;
    }

    return isWholeNumber (text);
}

const ParameterRow& rowOf (const juce::RangedAudioParameter& parameter)
{
    for (const auto& row : parameterTable)
        if (parameter.paramID == row.id)
            return row;

    jassertfalse;
    return parameterTable.front();
}

juce::String currentText (const juce::RangedAudioParameter& parameter)
{
    // Formatted from the plain value itself: JUCE's getText goes through the normalised
    // value and back, which can move a value that lies on a half to the other side.
    switch (rowOf (parameter).kind)
    {
        case K::choice: return asChoice (parameter).getCurrentChoiceName();
        case K::integer: return juce::String (asInt (parameter).get());
        case K::continuous: break;
    }

    return formatTwoDecimals (asFloat (parameter).get());
}

juce::String textForNormalised (const juce::RangedAudioParameter& parameter, float fileNumber)
{
    // Like the parameter's own range, the conversion keeps to 0...1; a number that is not
    // finite is as unreadable as text and reads as 0. Out of range, the plain value would
    // not fit the integer arithmetic below.
    const auto normalised = std::isfinite (fileNumber) ? juce::jlimit (0.0f, 1.0f, fileNumber) : 0.0f;

    switch (rowOf (parameter).kind)
    {
        case K::choice:
        {
            const auto& choices = asChoice (parameter).choices;
            const auto count = choices.size();
            return choices[juce::jlimit (0, count - 1, static_cast<int> (normalised * static_cast<float> (count)))];
        }

        case K::integer:
        {
            const auto range = asInt (parameter).getRange();
            const auto plain = static_cast<float> (range.getStart()) + normalised * static_cast<float> (range.getLength());
            // nearbyint rounds ties to even, as the older versions did.
            return juce::String (juce::jlimit (range.getStart(), range.getEnd(), static_cast<int> (std::nearbyint (plain))));
        }

        case K::continuous: break;
    }

    const auto& range = asFloat (parameter).range;
    return formatTwoDecimals (range.start + normalised * (range.end - range.start));
}

float currentNormalised (const juce::RangedAudioParameter& parameter)
{
    switch (rowOf (parameter).kind)
    {
        case K::choice:
        {
            const auto& choice = asChoice (parameter);
            return juce::jlimit (0.0f, 1.0f, (static_cast<float> (choice.getIndex()) + 0.5f) / static_cast<float> (choice.choices.size()));
        }

        case K::integer:
        {
            const auto& integer = asInt (parameter);
            const auto range = integer.getRange();
            return proportion (static_cast<float> (integer.get()), static_cast<float> (range.getStart()), static_cast<float> (range.getEnd()));
        }

        case K::continuous: break;
    }

    const auto& continuous = asFloat (parameter);
    return proportion (continuous.get(), continuous.range.start, continuous.range.end);
}

std::optional<float> valueForTypedText (const juce::RangedAudioParameter& parameter, const juce::String& text)
{
    const auto kind = rowOf (parameter).kind;

    if (kind == K::choice)
        return choiceNamed (parameter, text);

    const auto wanted = text.getDoubleValue();
    const bool whole = kind == K::integer;

    if (! isNumber (text) || (whole && ! text.containsOnly ("0123456789-+")) || ! isInShownRange (parameter, wanted))
        return std::nullopt;

    const auto& range = parameter.getNormalisableRange();
    return juce::jlimit (range.start, range.end, static_cast<float> (wanted));
}

std::optional<float> valueForEditorText (const juce::RangedAudioParameter& parameter, const juce::String& typed)
{
    const auto& row = rowOf (parameter);
    const auto text = typed.trim();

    if (row.kind == K::choice)
        return choiceNamed (parameter, text);

    const auto unit = unitOf (row);
    auto number = withoutEnding (text, unit);
    const bool thousands = unit == "Hz" && number.endsWithIgnoreCase ("k");
    if (thousands)
        number = withoutEnding (number, "k");

    if (! hasForm (number, { true, false }))
        return std::nullopt;

    const auto& range = parameter.getNormalisableRange();
    auto value = juce::jlimit (static_cast<double> (range.start), static_cast<double> (range.end), number.getDoubleValue() * (thousands ? 1000.0 : 1.0));
    if (row.kind == K::integer)
        value = std::round (value);
    return static_cast<float> (value);
}

juce::String describeTypedValues (const juce::RangedAudioParameter& parameter)
{
    const auto kind = rowOf (parameter).kind;

    if (kind == K::choice)
        return "one of: " + asChoice (parameter).choices.joinIntoString (", ");

    const auto& range = parameter.getNormalisableRange();
    return juce::String (kind == K::integer ? "a whole number" : "a number") + " from " + shownValue (parameter, range.start) + " to "
           + shownValue (parameter, range.end);
}

} // namespace morvetta
