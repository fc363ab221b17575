#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

namespace morvetta::render
{

// Plays a buffer through a processor as a host would: prepared once for the rate, then
// fed block after block in place, with silence after the input for the tail.
class OfflineRenderer
{
public:
    using Progress = std::function<void (double fractionDone)>;

    static juce::AudioBuffer<float> render (juce::AudioProcessor& processor,
                                            const juce::AudioBuffer<float>& input,
                                            double sampleRate,
                                            int blockSize,
                                            double tailSeconds,
                                            const Progress& progress = {});
};

} // namespace morvetta::render
