#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

namespace morvetta::render
{

// Everything one render needs, as the command line gave it.
struct RenderSettings
{
    juce::File input; // none: the built-in demo phrase
    juce::File output; // none: demo-out.wav, or beside the input
    std::optional<double> sampleRate;
    int blockSize = 512;
    double tailSeconds = 5.0;
    std::vector<std::pair<juce::String, juce::String>> parameterTexts;
    std::optional<juce::int64> seed;
    juce::String preset; // GROUP/NAME from the preset library, applied before --set
    bool presetListWanted = false;
    juce::File plot;
    bool helpWanted = false;
};

} // namespace morvetta::render
