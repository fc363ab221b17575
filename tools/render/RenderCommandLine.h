#pragma once

#include "render/RenderSettings.h"

#include <functional>

namespace morvetta::render
{

// The renderer's options, one table row each: a new option is one more row.
class RenderCommandLine
{
public:
    // The musicians' manual leaves out the developers' options; --help and the man page list all.
    enum class Audience
    {
        everyone,
        developers
    };

    struct Option
    {
        juce::String name;
        juce::String valueName; // empty: a flag without a value
        juce::String help;
        std::function<juce::Result (const juce::String& value, RenderSettings&)> apply;
        Audience audience = Audience::everyone;
    };

    // The program name is the one the usage shows: installed, the renderer is morvetta-render.
    explicit RenderCommandLine (juce::String programName = "MorvettaRender");

    // Fills settings from the arguments (without the program name); a failure says why.
    juce::Result parse (const juce::StringArray& arguments, RenderSettings& settings) const;

    juce::String usage() const;

    // The arguments after the program name, each checked before a juce::String is made of
    // it: JUCE takes malformed UTF-8 as it comes and then overruns its buffers.
    static juce::Result readArguments (int argc, const char* const* argv, juce::StringArray& arguments);

    const juce::String& getProgramName() const noexcept { return programName; }
    const std::vector<Option>& getOptions() const noexcept { return options; }

    // What the renderer does, in one sentence, and the arguments it takes.
    static constexpr const char* summary = "Renders INPUT (or a built-in demo phrase) through Morvetta as a host would.";
    static constexpr const char* synopsis = "[INPUT.wav|.aiff|.flac] [options]";

private:
    const Option* find (const juce::String& name) const;

    juce::String programName;
    std::vector<Option> options;
};

} // namespace morvetta::render
