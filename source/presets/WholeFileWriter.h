#pragma once

#include <juce_core/juce_core.h>

// Writes a file whole or not at all: the bytes go to a partial file beside the target,
// which is renamed over it only when every byte is on disk, so a full disk or an
// interruption leaves the target as it was and never an empty or cut file in its place.
class WholeFileWriter
{
public:
    virtual ~WholeFileWriter() = default;

    // The partial file is "." + the target's name + PARTIAL_SUFFIX: it does not end in
    // ".tkp", so a left-over one is never listed as a preset.
    static constexpr const char* PARTIAL_SUFFIX = ".partial";

    // On failure the reason, as the system gives it.
    juce::Result write (const juce::File& target, const void* data, size_t size);

    // The one that writes to the disk as it is.
    static WholeFileWriter& disk();

protected:
    // The bytes into the file, which is emptied first; tests put a disk in front that
    // fills up.
    virtual juce::Result writeFile (const juce::File& file, const void* data, size_t size);
};
