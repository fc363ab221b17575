#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace morvetta::render::WavHeaderWalk
{

// What the chunks of a WAV file claim that JUCE's WAV reader would believe as it opens
// the file: the reader allocates a metadata chunk by its claimed size, and loops without
// end in one that reaches past the end of the file.
struct Claims
{
    // The largest channel count among the format chunks; nothing without one.
    std::optional<int> mostChannels;
    // The first chunk, other than the audio data, that reaches past the end of the file.
    juce::String chunkPastTheEnd;
};

// Walks the chunks from the stream's position as the reader does (RIFF and RF64); a
// stream that holds no WAV file claims nothing.
Claims claimsOf (juce::InputStream& stream);

} // namespace morvetta::render::WavHeaderWalk
