#include "render/WavHeaderWalk.h"

#include "render/RenderFiles.h"
#include "tools/render/WavBytes.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace morvetta::render
{
using namespace test;

// The walk must see every format chunk that JUCE's reader reads, and no other.
TEST (WavHeaderWalkTest, FindsTheLargestChannelCountTheReaderWouldSee)
{
    const struct
    {
        const char* what;
        juce::MemoryBlock file;
        std::optional<int> channels;
    } table[] = {
        { "a plain file", test::wavBytes (8000, 2, 10, 10), 2 },
        { "a wide one", test::wavBytes (8000, 2000, 1, 1), 2000 },
        { "a second format chunk after the data", wavOf ("RIFF", { formatChunk (2), chunk ("data", bytes (8)), formatChunk (3000) }), 3000 },
        { "a format chunk behind a list", wavOf ("RIFF", { chunk ("LIST", bytes (4)), formatChunk (900) }), 900 },
        { "an empty list, hidden, ends the walk", wavOf ("RIFF", { chunk ("LIST", {}), formatChunk (900) }), std::nullopt },
        { "an empty unknown chunk ends the walk", wavOf ("RIFF", { chunk ("junk", {}), formatChunk (900) }), std::nullopt },
        { "RF64 walks past its data by the ds64 size", wavOf ("RF64", { ds64 (200, 8), formatChunk (2), chunk ("data", bytes (8)), formatChunk (700) }), 700 },
        { "RF64 without ds64 reads no chunk", wavOf ("RF64", { formatChunk (700) }), std::nullopt },
        { "not a WAV file", juce::MemoryBlock ("FORM\0\0\0\4AIFF", 12), std::nullopt },
    };

    for (const auto& row : table)
    {
        juce::MemoryInputStream stream (row.file, false);
        EXPECT_EQ (WavHeaderWalk::claimsOf (stream).mostChannels, row.channels) << row.what;
    }
}

// The reader adds an RF64 data size to its position unchecked: a size that no position can
// reach overflowed that sum, in the walk as in the reader, which then counted 2^61 frames.
TEST (WavHeaderWalkTest, StopsAtAnRF64DataSizeNoFileReaches)
{
    constexpr auto largest = std::numeric_limits<juce::int64>::max();
    const struct
    {
        const char* what;
        juce::int64 dataSize;
        std::optional<juce::int64> unreachable;
        std::optional<int> channels;
    } table[] = {
        { "the largest size", largest, largest, 2 },
        { "a size that overflows only with the position", largest - 60, largest - 60, 2 },
        // The data chunk's body starts at byte 80.
        { "an odd size whose padding overflows", largest - 80, largest - 80, 2 },
        { "the largest size that still adds up", largest - 81, std::nullopt, 2 },
        { "a huge size that adds up", juce::int64 { 1 } << 62, std::nullopt, 2 },
        { "a size that reads within the file", 8, std::nullopt, 700 },
        { "a negative size, which the data chunk's own replaces", -1, std::nullopt, 700 },
    };

    for (const auto& row : table)
    {
        const auto file = wavOf ("RF64", { ds64 (200, row.dataSize), formatChunk (2), chunk ("data", bytes (8)), formatChunk (700) });
        juce::MemoryInputStream stream (file, false);
        const auto claims = WavHeaderWalk::claimsOf (stream);
        EXPECT_EQ (claims.unreachableDataSize, row.unreachable) << row.what;
        EXPECT_EQ (claims.mostChannels, row.channels) << row.what;
    }
}

// The reader allocated a metadata chunk by the size it claims, looped without end in one
// that reaches past the file and made strings and XML of its bytes unchecked: it is shown
// none of them, whatever they claim, and still finds the format and the audio data.
TEST (WavHeaderWalkTest, HidesEveryMetadataChunkFromTheReader)
{
    juce::MemoryOutputStream hostile;
    hostile << formatChunk (2) << chunk ("iXML", juce::MemoryBlock ("<a>&<b>&#x; ", 12)) << chunk ("junk", bytes (6));
    hostile.write ("cue ", 4);
    hostile.writeInt (-16);
    hostile << chunk ("data", bytes (40));
    const auto file = wavOf ("RIFF", { hostile.getMemoryBlock() });

    juce::MemoryInputStream walked (file, false);
    const auto claims = WavHeaderWalk::claimsOf (walked);
    EXPECT_EQ (claims.metadataChunks, (std::vector<juce::int64> { 36, 70 }));

    // Read a byte at a time, so that every name is cut across reads.
    auto shown = WavHeaderWalk::withChunksHidden (std::make_unique<juce::MemoryInputStream> (file, false), claims.metadataChunks);
    juce::MemoryOutputStream seen;
    for (char byte; shown->read (&byte, 1) == 1;)
        seen.writeByte (byte);
    auto expected = file;
    expected.copyFrom ("JUNK", 36, 4);
    expected.copyFrom ("JUNK", 70, 4);
    EXPECT_EQ (seen.getMemoryBlock(), expected);
}

// Before, this file allocated 4 GB for its cue points and then read them for minutes.
TEST (WavHeaderWalkTest, AFileWithHostileMetadataReadsItsAudio)
{
    juce::MemoryOutputStream adtl;
    adtl.write ("adtl", 4);
    juce::MemoryOutputStream chunks;
    chunks << formatChunk (2) << chunk ("data", bytes (40)) << chunk ("iXML", juce::MemoryBlock ("<a>&<b>&#x; ", 12));
    chunks << chunk ("LIST", adtl.getMemoryBlock());
    chunks.write ("cue ", 4);
    chunks.writeInt (0x7ffffff0);
    chunks.writeInt (0x7fffffff);

    RenderFiles::Audio audio;
    const auto read = RenderFiles().read (std::make_unique<juce::MemoryInputStream> (wavOf ("RIFF", { chunks.getMemoryBlock() }), true), "hostile", audio);
    ASSERT_TRUE (read.wasOk()) << read.getErrorMessage();
    EXPECT_EQ (audio.samples.getNumSamples(), 10);
}

} // namespace morvetta::render
