#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <optional>

// Reads a file from outside whole, or not at all. A preset that is a link to /dev/zero
// would be read until memory runs out, a FIFO would block for ever: only a regular file
// (links followed) is read, and only up to a size.
namespace RegularFile
{

// The bytes of the file, or nothing when it is not a regular file, cannot be read or
// holds more than maximumBytes.
std::optional<juce::MemoryBlock> read (const juce::File& file, size_t maximumBytes);

} // namespace RegularFile
