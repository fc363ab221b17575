#include "presets/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <type_traits>

namespace RegularFile
{

namespace
{
struct Descriptor
{
    explicit Descriptor (int toClose)
        : fd (toClose)
    {
    }
    ~Descriptor()
    {
        if (fd >= 0)
            ::close (fd);
    }

    const int fd;

    JUCE_DECLARE_NON_COPYABLE (Descriptor)
};

// The size of a regular file of at most maximumBytes.
std::optional<size_t> sizeOfSmallRegularFile (int fd, size_t maximumBytes)
{
    struct stat status
    {
    };

    if (::fstat (fd, &status) != 0 || ! S_ISREG (status.st_mode) || status.st_size < 0
        || static_cast<std::make_unsigned_t<off_t>> (status.st_size) > maximumBytes)
        return std::nullopt;

    return static_cast<size_t> (status.st_size);
}

// Reads one byte past the size: a file that has grown since is refused, as it may be
// growing still.
std::optional<juce::MemoryBlock> readWhole (int fd, size_t size)
{
    juce::MemoryBlock bytes (size + 1);
    size_t filled = 0;

    while (filled < bytes.getSize())
    {
        const auto got = ::read (fd, static_cast<char*> (bytes.getData()) + filled, bytes.getSize() - filled);
        if (got == 0)
            break;
        if (got < 0 && errno != EINTR)
            return std::nullopt;
        if (got > 0)
            filled += static_cast<size_t> (got);
    }

    if (filled > size)
        return std::nullopt;

    bytes.setSize (filled);
    return bytes;
}
} // namespace

std::optional<juce::MemoryBlock> read (const juce::File& file, size_t maximumBytes)
{
    // Opening a FIFO without O_NONBLOCK waits for a writer; a regular file ignores the flag.
    const Descriptor descriptor (::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));

    if (descriptor.fd < 0)
        return std::nullopt;

    const auto size = sizeOfSmallRegularFile (descriptor.fd, maximumBytes);
    return size.has_value() ? readWhole (descriptor.fd, *size) : std::nullopt;
}

} // namespace RegularFile
