#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_graphics/juce_graphics.h>

namespace morvetta::render
{

// One picture of a render: the input's and the output's waveforms and spectrograms on a
// shared time axis, drawn with JUCE's own graphics.
class WaveformPlot
{
public:
    static juce::Image draw (const juce::AudioBuffer<float>& input, const juce::AudioBuffer<float>& output, double sampleRate);
    static juce::Result save (const juce::Image& image, const juce::File& file);

private:
    static void drawWaveform (juce::Graphics& g, juce::Rectangle<int> area, const juce::AudioBuffer<float>& samples, int totalSamples);
    static void drawSpectrogram (juce::Graphics& g, juce::Rectangle<int> area, const juce::AudioBuffer<float>& samples, int totalSamples, double sampleRate);
    static void drawPanel (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& title);
};

} // namespace morvetta::render
