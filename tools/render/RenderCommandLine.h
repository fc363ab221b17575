#pragma once

#include "render/RenderSettings.h"

#include <functional>

namespace morvetta::render
{

// The renderer's options, one table row each: a new option is one more row.
class RenderCommandLine
{
public:
    RenderCommandLine();

    // Fills settings from the arguments (without the program name); a failure says why.
    juce::Result parse (const juce::StringArray& arguments, RenderSettings& settings) const;

    juce::String usage() const;

private:
    struct Option
    {
        juce::String name;
        juce::String valueName; // empty: a flag without a value
        juce::String help;
        std::function<juce::Result (const juce::String& value, RenderSettings&)> apply;
    };

    const Option* find (const juce::String& name) const;

    std::vector<Option> options;
};

} // namespace morvetta::render
