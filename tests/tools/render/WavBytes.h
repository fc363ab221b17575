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

// The largest claim a plain WAV header can make: a data chunk of almost 4 GB.
inline constexpr juce::uint32 fourGigabyteFrames = 0xfffffffcu / 4;

} // namespace morvetta::render::test
