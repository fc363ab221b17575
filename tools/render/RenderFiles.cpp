#include "render/RenderFiles.h"

#include "engine/SampleGuard.h"
#include "render/FileIdentity.h"
#include "render/WavHeaderWalk.h"

namespace morvetta::render
{

namespace
{
// A stream that counts the bytes it hands out, so the reader can tell where the file ended.
class CountingStream : public juce::InputStream
{
public:
    explicit CountingStream (std::unique_ptr<juce::InputStream> sourceToCount)
        : source (std::move (sourceToCount))
    {
    }

    void restart() noexcept { count = 0; }
    juce::int64 bytesRead() const noexcept { return count; }

    juce::int64 getTotalLength() override { return source->getTotalLength(); }
    bool isExhausted() override { return source->isExhausted(); }
    juce::int64 getPosition() override { return source->getPosition(); }
    bool setPosition (juce::int64 position) override { return source->setPosition (position); }

    int read (void* destination, int maxBytes) override
    {
        const auto got = source->read (destination, maxBytes);
        count += std::max (got, 0);
        return got;
    }

private:
    std::unique_ptr<juce::InputStream> source;
    juce::int64 count = 0;
};

// JUCE's WAV and AIFF readers take their samples as they lie; the other formats decode.
bool isUncompressed (const juce::AudioFormatReader& reader)
{
    return reader.getFormatName() == "WAV file" || reader.getFormatName() == "AIFF file";
}

// JUCE opens WAV and AIFF files of other sample sizes too, but then reads nothing into the
// buffer (and asserts).
bool hasReadableSampleSize (const juce::AudioFormatReader& reader)
{
    const auto bits = reader.bitsPerSample;
    return ! isUncompressed (reader) || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

juce::int64 bytesPerFrame (const juce::AudioFormatReader& reader)
{
    return std::max<juce::int64> (1, static_cast<juce::int64> (reader.numChannels) * reader.bitsPerSample / 8);
}

// The most frames that so many bytes can hold. The densest compressed frame is FLAC's:
// 65535 samples of one constant value each in no fewer than 10 bytes.
juce::int64 framesTheBytesCanHold (const juce::AudioFormatReader& reader, juce::int64 bytes)
{
    constexpr juce::int64 longestCompressedFrame = 65535, smallestCompressedFrameBytes = 10;
    if (isUncompressed (reader))
        return bytes / bytesPerFrame (reader);

    return (bytes / smallestCompressedFrameBytes + 1) * longestCompressedFrame;
}
// JUCE's WAV reader names every channel of a file as a speaker while it opens it, and
// past some 700 channels makes speakers that do not exist (and asserts). The renderer
// takes two channels at most, so a file claiming more than any real one has is turned
// away before JUCE reads its header.
constexpr int mostChannels = 256;
} // namespace

RenderFiles::RenderFiles()
{
    formats.registerBasicFormats();
}

juce::Result RenderFiles::read (const juce::File& file, Audio& audio)
{
    if (! file.existsAsFile())
        return juce::Result::fail ("no such file: " + file.getFullPathName());

    auto stream = file.createInputStream();
    if (stream == nullptr)
        return juce::Result::fail ("cannot open " + file.getFullPathName());

    return read (std::move (stream), file.getFullPathName(), audio);
}

juce::Result RenderFiles::read (std::unique_ptr<juce::InputStream> stream, const juce::String& name, Audio& audio)
{
    const auto size = stream->getTotalLength();
    if (size < 0)
        return juce::Result::fail ("cannot tell how long " + name + " is");

    const auto claims = WavHeaderWalk::claimsOf (*stream);
    if (claims.mostChannels.has_value() && *claims.mostChannels > mostChannels)
        return juce::Result::fail (name + " claims " + juce::String (*claims.mostChannels) + " channels; at most " + juce::String (mostChannels) + " are read");
    if (claims.unreachableDataSize.has_value())
        return juce::Result::fail (name + " claims " + juce::String (*claims.unreachableDataSize) + " bytes of audio, more than any file can hold");
    if (! stream->setPosition (0))
        return juce::Result::fail ("cannot read " + name + " from its start");

    auto counted = std::make_unique<CountingStream> (WavHeaderWalk::withChunksHidden (std::move (stream), claims.metadataChunks));
    auto& counter = *counted;
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (std::move (counted)));
    if (reader == nullptr)
        return juce::Result::fail ("cannot read " + name + " as WAV, AIFF or FLAC audio");

    if (! hasReadableSampleSize (*reader))
        return juce::Result::fail ("cannot read the " + juce::String (reader->bitsPerSample) + "-bit samples of " + name);

    const auto frames = std::min (std::max<juce::int64> (reader->lengthInSamples, 0), framesTheBytesCanHold (*reader, size));
    if (frames > std::numeric_limits<int>::max() || reader->numChannels < 1)
        return juce::Result::fail (name + " is too long or has no channels");

    const auto channels = static_cast<int> (std::min (reader->numChannels, 2u));
    audio.samples.setSize (channels, static_cast<int> (frames));
    audio.sampleRate = reader->sampleRate;
    audio.framesClaimed = std::max<juce::int64> (reader->lengthInSamples, 0);

    counter.restart();
    if (! reader->read (&audio.samples, 0, audio.samples.getNumSamples(), 0, true, channels > 1))
        return juce::Result::fail ("reading " + name + " failed");

    // Past the end the reader makes up silence: an uncompressed file's bytes tell how many
    // frames were really there.
    if (isUncompressed (*reader))
        audio.samples.setSize (channels, static_cast<int> (std::min (frames, counter.bytesRead() / bytesPerFrame (*reader))), true);

    for (int channel = 0; channel < channels; ++channel)
        SampleGuard::zeroNotFinite (audio.samples.getWritePointer (channel), audio.samples.getNumSamples());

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

juce::Result RenderFiles::checkNotInput (const juce::File& target, const juce::File& input, const juce::String& option)
{
    if (FileIdentity::same (target, input))
        return juce::Result::fail (target.getFullPathName() + " would replace the input " + input.getFullPathName() + "; choose another " + option);

    return juce::Result::ok();
}

juce::Result RenderFiles::write (const juce::File& target, const juce::AudioBuffer<float>& samples, double sampleRate, const juce::File& input)
{
    if (auto spared = checkNotInput (target, input, "--output"); spared.failed())
        return spared;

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
