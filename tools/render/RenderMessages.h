#pragma once

#include <juce_core/juce_core.h>

namespace morvetta::render
{

// A bad argument as every message shows it: in quotes, cut after its first 80 characters
// so that a huge argument cannot bury the message.
juce::String quoted (const juce::String& argument);

// A number as messages show it: whole ones without a fraction or an exponent (1536000,
// not 1.536e+06), the others as JUCE writes them.
juce::String shown (double number);

// The values a number option or a render takes, as its help and its messages name them.
struct NumberRange
{
    double lowest;
    double highest;
    const char* unit;

    // False for NaN too.
    bool contains (double value) const noexcept { return value >= lowest && value <= highest; }

    // "from 1 to 65536 samples"
    juce::String describe() const;
};

// The rates the engine runs at (MorvettaEngine): outside them it would pass the input
// through untouched, so a render there is refused.
extern const NumberRange engineSampleRates;

} // namespace morvetta::render
