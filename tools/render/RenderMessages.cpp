/*
 * Turns numbers, arguments and ranges into the wording that messages and help share.
 */
#include "render/RenderMessages.h"

#include "engine/MorvettaEngine.h"

#include <cmath>

namespace morvetta::render
{

namespace
{
constexpr int longestQuote = 80;

constexpr double largestExactWhole = 9007199254740992.0; // 2^53
} // namespace

juce::String shown (double number)
{
    // The size test comes first, so that the cast below only meets values an int64 holds;
    // infinities and NaN fail it and go to JUCE's own form.
    if (std::abs (number) < largestExactWhole && number == std::floor (number))
        return juce::String (static_cast<juce::int64> (number));

    return juce::String (number);
}

juce::String quoted (const juce::String& argument)
{
    if (argument.length() <= longestQuote)
        return "\"" + argument + "\"";

    // A 200-character argument shows its first 80, then the full count.
    return "\"" + argument.substring (0, longestQuote) + "...\" (" + juce::String (argument.length()) + " characters)";
}

juce::String NumberRange::describe() const
{
    return "from " + shown (lowest) + " to " + shown (highest) + " " + unit;
}

const NumberRange engineSampleRates { MorvettaEngine::lowestSampleRate, MorvettaEngine::highestSampleRate, "Hz" };

} // namespace morvetta::render
