#include "render/WavHeaderWalk.h"

#include "tools/render/WavBytes.h"

#include <gtest/gtest.h>

#include <optional>

namespace morvetta::render
{
namespace
{
juce::MemoryBlock chunk (const char* type, const juce::MemoryBlock& body)
{
    juce::MemoryOutputStream out;
    out.write (type, 4);
    out.writeInt (static_cast<int> (body.getSize()));
    out << body;
    return out.getMemoryBlock();
}

juce::MemoryBlock formatChunk (int channels)
{
    juce::MemoryOutputStream body;
    body.writeShort (1);
    body.writeShort (static_cast<short> (channels));
    body.writeInt (8000);
    body.writeInt (8000 * 2 * channels);
    body.writeShort (static_cast<short> (2 * channels));
    body.writeShort (16);
    return chunk ("fmt ", body.getMemoryBlock());
}

// A file of the given kind holding the chunks in turn.
juce::MemoryBlock wavOf (const char* kind, std::initializer_list<juce::MemoryBlock> chunks)
{
    juce::MemoryOutputStream body;
    for (const auto& c : chunks)
        body << c;

    juce::MemoryOutputStream out;
    out.write (kind, 4);
    out.writeInt (juce::String (kind) == "RF64" ? -1 : static_cast<int> (body.getDataSize() + 4));
    out.write ("WAVE", 4);
    out << body.getMemoryBlock();
    return out.getMemoryBlock();
}

juce::MemoryBlock ds64 (juce::int64 riffSize, juce::int64 dataSize)
{
    juce::MemoryOutputStream body;
    body.writeInt64 (riffSize);
    body.writeInt64 (dataSize);
    body.writeInt64 (0);
    body.writeInt (0);
    return chunk ("ds64", body.getMemoryBlock());
}

juce::MemoryBlock bytes (int count)
{
    juce::MemoryBlock block (static_cast<size_t> (count), true);
    return block;
}
} // namespace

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
        { "a format chunk behind a list", wavOf ("RIFF", { chunk ("LIST", {}), formatChunk (900) }), 900 },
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

// JUCE's reader allocates a metadata chunk by the size it claims and loops without end in
// one that reaches past the file; only the audio data may end early.
TEST (WavHeaderWalkTest, NamesAMetadataChunkThatReachesPastTheEnd)
{
    const auto claiming = [] (const char* type, juce::uint32 claimed)
    {
        juce::MemoryOutputStream out;
        out << formatChunk (2);
        out.write (type, 4);
        out.writeInt (static_cast<int> (claimed));
        out << bytes (24);
        return wavOf ("RIFF", { out.getMemoryBlock() });
    };

    const struct
    {
        juce::MemoryBlock file;
        const char* chunk;
    } table[] = {
        { claiming ("cue ", 0xfffffff0u), "cue " },
        { claiming ("LIST", 25), "LIST" },
        { claiming ("smpl", 24), "" },
        { claiming ("data", 0xfffffff0u), "" },
        { claiming ("junk", 0xfffffff0u), "" },
    };

    for (const auto& row : table)
    {
        juce::MemoryInputStream stream (row.file, false);
        EXPECT_EQ (WavHeaderWalk::claimsOf (stream).chunkPastTheEnd, row.chunk) << row.chunk;
    }
}

} // namespace morvetta::render
