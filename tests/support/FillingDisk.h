#pragma once

#include "presets/WholeFileWriter.h"

#include <algorithm>

// A disk with room for so many more bytes: a write that does not fit puts what fits into
// its file and fails, as a full file system does (ENOSPC), so that what a full disk leaves
// can be seen without mounting one.
class FillingDisk : public WholeFileWriter
{
public:
    explicit FillingDisk (size_t roomInBytes)
        : room (roomInBytes)
    {
    }

protected:
    juce::Result writeFile (const juce::File& file, const void* data, size_t size) override
    {
        const auto fits = std::min (size, room);
        room -= fits;

        const auto written = WholeFileWriter::writeFile (file, data, fits);
        if (written.failed() || fits == size)
            return written;
        return juce::Result::fail ("No space left on device");
    }

private:
    size_t room;
};
