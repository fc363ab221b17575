#pragma once

#include "processor/MorvettaAudioProcessor.h"
#include "render/RenderSettings.h"

#include <functional>

namespace morvetta::render
{

// Plays a buffer through a processor as a host would: prepared once for the rate, then
// fed block after block in place, with silence after the input for the tail. The plug-in's
// own clock and the render's transport both count the samples rendered before each block,
// so equal settings and seeds render equal files.
class OfflineRenderer
{
public:
    using Progress = std::function<void (double fractionDone)>;

    // Why a render cannot be made, checked before anything is allocated: the engine runs
    // only at engineSampleRates, and the input with its tail must fit one buffer.
    static juce::Result check (double sampleRate, double inputSeconds, double tailSeconds);

    static juce::AudioBuffer<float> render (MorvettaAudioProcessor& processor,
                                            const juce::AudioBuffer<float>& input,
                                            double sampleRate,
                                            int blockSize,
                                            double tailSeconds,
                                            const Progress& progress = {},
                                            TransportSettings transport = {});
};

} // namespace morvetta::render
