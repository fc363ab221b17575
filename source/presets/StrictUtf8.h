#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <optional>

// Text from outside (preset files, host states, file names, command lines) is checked
// here before any juce::String is made of it. JUCE 7.0.5 accepts overlong forms and
// copies them raw, and its string operations then size their buffers at one byte a
// character: such text overflows the heap.
namespace StrictUtf8
{

// True when the bytes up to the first zero byte, or all of them, are well-formed UTF-8:
// no overlong form, no surrogate, nothing above U+10FFFF, no sequence cut short.
bool isValid (const char* bytes, size_t size) noexcept;

// The text up to the first zero byte, or nothing when it is not well-formed.
std::optional<juce::String> toString (const char* bytes, size_t size);

// The same for a zero-terminated text, such as a command-line argument or a file name.
std::optional<juce::String> toString (const char* terminatedText);

} // namespace StrictUtf8
