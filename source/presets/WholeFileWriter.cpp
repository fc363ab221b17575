#include "presets/WholeFileWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

// Written directly: File::replaceWithData would add a temporary file of its own, with a
// longer name than the partial file's.
juce::Result WholeFileWriter::write (const juce::File& target, const void* data, size_t size)
{
    const auto partial = target.getSiblingFile ("." + target.getFileName() + PARTIAL_SUFFIX);
    auto written = writeFile (partial, data, size);

    if (written.wasOk() && std::rename (partial.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) != 0)
        written = juce::Result::fail (std::strerror (errno));

    if (written.failed())
        partial.deleteFile();

    return written;
}

WholeFileWriter& WholeFileWriter::disk()
{
    static WholeFileWriter writer;
    return writer;
}

juce::Result WholeFileWriter::writeFile (const juce::File& file, const void* data, size_t size)
{
    {
        juce::FileOutputStream out (file);

        if (out.failedToOpen())
            return out.getStatus();

        out.setPosition (0);
        if (const auto emptied = out.truncate(); emptied.failed())
            return emptied;

        // An empty MemoryBlock's data is null, which the stream must not be given.
        if (size > 0)
            out.write (data, size);
        out.flush();

        if (out.getStatus().failed())
            return out.getStatus();
    }

    // The stream's buffer hides a short write; the size on disk does not.
    if (file.getSize() != static_cast<juce::int64> (size))
        return juce::Result::fail ("only " + juce::String (file.getSize()) + " of " + juce::String (size) + " bytes could be written");

    return juce::Result::ok();
}
