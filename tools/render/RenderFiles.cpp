#include "render/RenderFiles.h"

namespace morvetta::render
{

RenderFiles::RenderFiles()
{
    formats.registerBasicFormats();
}

juce::Result RenderFiles::read (const juce::File& file, Audio& audio)
{
    if (! file.existsAsFile())
        return juce::Result::fail ("no such file: " + file.getFullPathName());

    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
    if (reader == nullptr)
        return juce::Result::fail ("cannot read " + file.getFullPathName() + " as WAV, AIFF or FLAC audio");

    if (reader->lengthInSamples > std::numeric_limits<int>::max() || reader->numChannels < 1)
        return juce::Result::fail (file.getFullPathName() + " is too long or has no channels");

    const auto length = static_cast<int> (reader->lengthInSamples);
    const auto channels = static_cast<int> (std::min (reader->numChannels, 2u));
    audio.samples.setSize (channels, length);
    audio.sampleRate = reader->sampleRate;

    if (! reader->read (&audio.samples, 0, length, 0, true, channels > 1))
        return juce::Result::fail ("reading " + file.getFullPathName() + " failed");

    return juce::Result::ok();
}

std::unique_ptr<juce::AudioFormatWriter> RenderFiles::createWriter (const juce::File& file, juce::OutputStream* stream, double sampleRate)
{
    auto* format = formats.findFormatForFileExtension (file.getFileExtension());
    if (format == nullptr)
        return {};

    // WAV keeps the float samples exactly; AIFF and FLAC take 24 bits.
    const bool isWav = file.hasFileExtension ("wav");
    return std::unique_ptr<juce::AudioFormatWriter> (format->createWriterFor (stream, sampleRate, 2, isWav ? 32 : 24, {}, 0));
}

juce::Result RenderFiles::write (const juce::File& target, const juce::AudioBuffer<float>& samples, double sampleRate, const juce::File& input)
{
    if (target == input || (input.exists() && target.exists() && target.getLinkedTarget() == input.getLinkedTarget()))
        return juce::Result::fail ("the output would replace the input " + input.getFullPathName() + "; choose another --output");

    if (! target.hasFileExtension ("wav;aiff;aif;flac"))
        return juce::Result::fail ("the output must end in .wav, .aiff, .aif or .flac: " + target.getFullPathName());

    juce::TemporaryFile temporary (target);
    {
        auto stream = temporary.getFile().createOutputStream();
        if (stream == nullptr)
            return juce::Result::fail ("cannot write beside " + target.getFullPathName());

        auto* rawStream = stream.release();
        auto writer = createWriter (target, rawStream, sampleRate);
        if (writer == nullptr)
        {
            delete rawStream;
            return juce::Result::fail ("no writer for " + target.getFileName() + " at " + juce::String (sampleRate) + " Hz");
        }

        if (! writer->writeFromAudioSampleBuffer (samples, 0, samples.getNumSamples()))
            return juce::Result::fail ("writing " + target.getFullPathName() + " failed");
    }

    // The writer finishes the file as it closes; an empty file means it could not.
    if (temporary.getFile().getSize() == 0)
        return juce::Result::fail ("writing " + target.getFullPathName() + " failed");

    if (! temporary.overwriteTargetFileWithTemporary())
        return juce::Result::fail ("cannot move the render into " + target.getFullPathName());

    return juce::Result::ok();
}

juce::AudioBuffer<float> RenderFiles::resample (const juce::AudioBuffer<float>& samples, double fromRate, double toRate)
{
    const double ratio = fromRate / toRate;
    const int length = static_cast<int> (samples.getNumSamples() / ratio);
    juce::AudioBuffer<float> result (samples.getNumChannels(), length);

    for (int channel = 0; channel < samples.getNumChannels(); ++channel)
    {
        juce::LagrangeInterpolator interpolator;
        interpolator.process (ratio, samples.getReadPointer (channel), result.getWritePointer (channel), length, samples.getNumSamples(), 0);
    }

    return result;
}

} // namespace morvetta::render
