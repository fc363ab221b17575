// Feeds arbitrary bytes to the renderer's reader as an input file would come. Nothing may
// crash, no more frames may be read than the bytes can hold whatever a header claims, and
// every sample read must be finite.

#include "fuzz/FuzzEnvironment.h"
#include "render/RenderFiles.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace
{
using morvetta::render::RenderFiles;

// WAV and AIFF store each frame in at least a byte; a compressed frame (FLAC's densest)
// packs up to 65535 frames into 10 bytes.
juce::int64 mostFramesIn (const std::uint8_t* data, std::size_t size)
{
    const auto bytes = static_cast<juce::int64> (size);
    for (const auto* uncompressed : { "RIFF", "RF64", "FORM" })
        if (size >= 4 && std::memcmp (data, uncompressed, 4) == 0)
            return bytes;

    return (bytes / 10 + 1) * 65535;
}

void checkSamples (const juce::AudioBuffer<float>& samples)
{
    for (int channel = 0; channel < samples.getNumChannels(); ++channel)
        for (int i = 0; i < samples.getNumSamples(); ++i)
            if (! std::isfinite (samples.getSample (channel, i)))
                fuzzFailure ("a sample that is not finite at " + juce::String (i) + " of channel " + juce::String (channel));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    // JUCE initialised, and its assertions failing the run.
    FuzzEnvironment::get();
    static RenderFiles files;

    RenderFiles::Audio audio;
    if (files.read (std::make_unique<juce::MemoryInputStream> (data, size, false), "input", audio).failed())
        return 0;

    if (audio.samples.getNumSamples() > mostFramesIn (data, size) || audio.samples.getNumChannels() > 2)
        fuzzFailure (juce::String (audio.samples.getNumSamples()) + " frames of " + juce::String (audio.samples.getNumChannels())
                     + " channels from " + juce::String (static_cast<juce::int64> (size)) + " bytes");

    if (audio.framesClaimed < audio.samples.getNumSamples())
        fuzzFailure ("more frames read than the header claims: " + juce::String (audio.framesClaimed));

    checkSamples (audio.samples);
    return 0;
}
