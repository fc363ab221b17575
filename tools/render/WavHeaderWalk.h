#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <optional>
#include <vector>

namespace morvetta::render::WavHeaderWalk
{

// What JUCE's WAV reader would read of a WAV file's chunks as it opens it. It reads the
// metadata chunks (cues, loops, markers, XML, broadcast texts) into memory by the size they
// claim and into strings and XML unchecked, where a damaged or hostile chunk allocates
// gigabytes, loops for minutes or overflows a string. The renderer needs none of them,
// so the reader is shown each as a chunk of no kind it knows ("JUNK"), which it skips.
struct Claims
{
    // The largest channel count among the format chunks; nothing without one.
    std::optional<int> mostChannels;
    // Where the name of each metadata chunk stands, in the order of the walk.
    std::vector<juce::int64> metadataChunks;
    // An RF64 data size that reaches past the last position any file can have; the walk
    // stops there.
    std::optional<juce::int64> unreachableDataSize;
};

// Walks the chunks from the stream's position as the reader walks them with the metadata
// chunks hidden (RIFF and RF64); a stream that holds no WAV file claims nothing.
Claims claimsOf (juce::InputStream& stream);

// The stream as the reader is to see it: the same bytes, but for the names of the chunks
// given, which read as "JUNK".
std::unique_ptr<juce::InputStream> withChunksHidden (std::unique_ptr<juce::InputStream> source, std::vector<juce::int64> chunkNames);

} // namespace morvetta::render::WavHeaderWalk
