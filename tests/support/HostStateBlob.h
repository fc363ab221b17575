#pragma once

#include <juce_core/juce_core.h>

#include <cstring>

namespace morvetta::test
{

// A host state framed by hand, as the plug-in frames its own: "VC2!", a little-endian int32
// length field, the text's bytes and a zero byte. Written apart from the codec, so that a
// change to the codec's framing fails the tests that compare against it.
inline juce::MemoryBlock blobOfBytes (const char* bytes, std::size_t size, int lengthField)
{
    juce::MemoryOutputStream out;
    out.write ("VC2!", 4);
    out.writeInt (lengthField);
    out.write (bytes, size);
    out.writeByte (0);
    return out.getMemoryBlock();
}

// Bytes that need not be valid UTF-8, and so cannot pass through a juce::String.
inline juce::MemoryBlock blobOfBytes (const char* bytes)
{
    return blobOfBytes (bytes, std::strlen (bytes), static_cast<int> (std::strlen (bytes)));
}

inline juce::MemoryBlock blobOf (const juce::String& text, int lengthField)
{
    return blobOfBytes (text.toRawUTF8(), text.getNumBytesAsUTF8(), lengthField);
}

inline juce::MemoryBlock blobOf (const juce::String& text)
{
    return blobOf (text, static_cast<int> (text.getNumBytesAsUTF8()));
}

} // namespace morvetta::test
