/*
 * Walks two names in step, taking a run of digits in both as one number and other characters
 * singly in lower case, and lets the exact text settle a tie.
 */
#include "presets/PresetNameOrder.h"

namespace PresetNameOrder
{

namespace
{
using Position = juce::String::CharPointerType;

// The digits from here on, without leading zeros; the position moves past them all.
juce::String takeNumber (Position& position)
{
    // Stops at the last digit, so "007" gives "7" and "000" still gives "0".
    while (*position == '0' && position[1] >= '0' && position[1] <= '9')
        ++position;

    const auto start = position;
    while (position.isDigit())
        ++position;

    return juce::String (start, position);
}

int compareNumbers (const juce::String& a, const juce::String& b)
{
    // Without leading zeros the longer number is the larger: "80" sorts before "150", and no run
    // is too long to compare.
    if (a.length() != b.length())
        return a.length() < b.length() ? -1 : 1;

    return a.compare (b);
}

int compareByValue (const juce::String& a, const juce::String& b)
{
    auto x = a.getCharPointer();
    auto y = b.getCharPointer();

    while (! x.isEmpty() && ! y.isEmpty())
    {
        if (x.isDigit() && y.isDigit())
        {
            if (const auto order = compareNumbers (takeNumber (x), takeNumber (y)); order != 0)
                return order;
            continue;
        }

        const auto c = juce::CharacterFunctions::toLowerCase (x.getAndAdvance());
        const auto d = juce::CharacterFunctions::toLowerCase (y.getAndAdvance());

        if (c != d)
            return c < d ? -1 : 1;
    }

    return x.isEmpty() ? (y.isEmpty() ? 0 : -1) : 1;
}
} // namespace

int compare (const juce::String& a, const juce::String& b)
{
    // "a01" and "A1" tie here, so their exact texts decide.
    const auto order = compareByValue (a, b);
    return order != 0 ? order : a.compare (b);
}

} // namespace PresetNameOrder
