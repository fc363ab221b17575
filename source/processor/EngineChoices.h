#pragma once

#include "engine/EngineSpeedups.h"
#include "engine/VectorPath.h"

#include <juce_core/juce_core.h>

class MorvettaAudioProcessor;

namespace morvetta
{

// The engine's instruction path and speed-ups as the renderer's and the engine
// benchmark's command lines name them (--path, --without): by VectorPath's names and
// EngineSpeedups::switches'. Every choice renders the same bits.
class EngineChoices
{
public:
    // Shows a refused argument in a message as the tool's other messages do.
    using Quote = juce::String (*) (const juce::String&);

    // Takes the path named, when this build and processor run it.
    juce::Result takePath (const juce::String& name, Quote quote);

    // Switches off the speed-ups in a comma-separated list of their names, or every one
    // for "all"; lists add up. A list with an unknown or an empty name changes nothing.
    juce::Result switchOff (const juce::String& names, Quote quote);

    // Set before prepareToPlay: some speed-ups take effect from there.
    void applyTo (MorvettaAudioProcessor& processor) const;

    VectorPath getPath() const noexcept { return path; }
    const EngineSpeedups& getSpeedups() const noexcept { return speedups; }

    // "stretches, slotMajorSums, ... or all", as --without takes them.
    static juce::String switchNames();

private:
    VectorPath path = fastestVectorPath();
    EngineSpeedups speedups;
};

} // namespace morvetta
