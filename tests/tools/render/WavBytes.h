#pragma once

#include <juce_core/juce_core.h>

namespace morvetta::render::test
{

// The bytes of a 16-bit PCM WAV file whose header claims claimedFrames while only
// presentFrames follow it: an honest file, a cut one or one whose header lies. Frame i
// holds i on every channel.
inline juce::MemoryBlock wavBytes (juce::uint32 sampleRate, int channels, juce::uint32 claimedFrames, int presentFrames)
{
    const auto blockAlign = static_cast<juce::uint32> (channels) * 2;
    // A claim past 4 GB is cut to the largest the field holds.
    const auto dataBytes = static_cast<juce::uint32> (std::min<juce::uint64> (juce::uint64 { claimedFrames } * blockAlign, 0xfffffffcu));

    juce::MemoryOutputStream out;
    out.write ("RIFF", 4);
    out.writeInt (static_cast<int> (std::min<juce::uint64> (juce::uint64 { dataBytes } + 36, 0xffffffffu)));
    out.write ("WAVEfmt ", 8);
    out.writeInt (16);
    out.writeShort (1);
    out.writeShort (static_cast<short> (channels));
    out.writeInt (static_cast<int> (sampleRate));
    out.writeInt (static_cast<int> (sampleRate * blockAlign));
    out.writeShort (static_cast<short> (blockAlign));
    out.writeShort (16);
    out.write ("data", 4);
    out.writeInt (static_cast<int> (dataBytes));
    for (int frame = 0; frame < presentFrames; ++frame)
        for (int channel = 0; channel < channels; ++channel)
            out.writeShort (static_cast<short> (frame));

    return out.getMemoryBlock();
}

// A chunk of a RIFF or RF64 file: its name, its size and its body.
inline juce::MemoryBlock chunk (const char* type, const juce::MemoryBlock& body)
{
    juce::MemoryOutputStream out;
    out.write (type, 4);
    out.writeInt (static_cast<int> (body.getSize()));
    out << body;
    return out.getMemoryBlock();
}

// The format chunk of 16-bit PCM at 8 kHz.
inline juce::MemoryBlock formatChunk (int channels)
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

// A file of the given kind ("RIFF" or "RF64") holding the chunks in turn.
inline juce::MemoryBlock wavOf (const char* kind, std::initializer_list<juce::MemoryBlock> chunks)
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

// The chunk in which an RF64 file gives its sizes.
inline juce::MemoryBlock ds64 (juce::int64 riffSize, juce::int64 dataSize)
{
    juce::MemoryOutputStream body;
    body.writeInt64 (riffSize);
    body.writeInt64 (dataSize);
    body.writeInt64 (0);
    body.writeInt (0);
    return chunk ("ds64", body.getMemoryBlock());
}

// So many zero bytes.
inline juce::MemoryBlock bytes (int count)
{
    return juce::MemoryBlock (static_cast<size_t> (count), true);
}

// The largest claim a plain WAV header can make: a data chunk of almost 4 GB.
inline constexpr juce::uint32 fourGigabyteFrames = 0xfffffffcu / 4;

} // namespace morvetta::render::test
