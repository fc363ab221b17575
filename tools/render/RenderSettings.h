#pragma once

#include "processor/EngineChoices.h"

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

namespace morvetta::render
{

// What the plug-in sees of a host transport: no play head, a stopped or a playing one.
enum class RenderTransport
{
    none,
    stopped,
    playing
};

struct TransportSettings
{
    // The tempo a play head reports when none is given: the plug-in's own starting tempo.
    static constexpr double defaultBpm = 120.0;

    RenderTransport mode = RenderTransport::none;
    double startSeconds = 0.0; // the transport's position at the first sample
    // Given without a transport, it comes on a play head that tells the tempo alone.
    std::optional<double> bpm;
};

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
    TransportSettings transport;
    juce::String preset; // GROUP/NAME from the preset library, applied before --set
    bool presetListWanted = false;
    juce::File plot;
    EngineChoices engine; // the instruction path and the speed-ups switched off
    bool helpWanted = false;
};

} // namespace morvetta::render
