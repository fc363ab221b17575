#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

namespace morvetta::render
{

// Reading the input and writing the render: WAV, AIFF and FLAC. A render is written to a
// temporary file beside its target and moved into place only when complete, so a target
// is either the whole render or left as it was.
class RenderFiles
{
public:
    RenderFiles();

    struct Audio
    {
        juce::AudioBuffer<float> samples;
        double sampleRate = 0.0;
        // What the header said; more than samples holds when the file ends early.
        juce::int64 framesClaimed = 0;

        bool endsEarly() const noexcept { return framesClaimed > samples.getNumSamples(); }
    };

    // Reads what the file holds, never more than its size allows whatever its header
    // claims; samples that are not finite read as zeros.
    juce::Result read (const juce::File& file, Audio& audio);
    // The same from a stream that knows its length (the fuzzer reads from memory); the
    // name is what the messages call it.
    juce::Result read (std::unique_ptr<juce::InputStream> stream, const juce::String& name, Audio& audio);
    // Refuses a target that reaches the input's file by any path; the option names what to change.
    static juce::Result checkNotInput (const juce::File& target, const juce::File& input, const juce::String& option);
    juce::Result write (const juce::File& target, const juce::AudioBuffer<float>& samples, double sampleRate, const juce::File& input);

    // A mono or stereo buffer brought to another rate (Lagrange interpolation).
    static juce::AudioBuffer<float> resample (const juce::AudioBuffer<float>& samples, double fromRate, double toRate);

private:
    std::unique_ptr<juce::AudioFormatWriter> createWriter (const juce::File& file, juce::OutputStream* stream, double sampleRate);

    juce::AudioFormatManager formats;
};

} // namespace morvetta::render
