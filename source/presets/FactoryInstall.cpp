#include "presets/FactoryInstall.h"

#include "presets/FolderListing.h"
#include "presets/PresetFileCodec.h"
#include "presets/RegularFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace
{
std::unique_ptr<juce::ZipFile> openArchive (const void* data, int size)
{
    if (data == nullptr)
        return nullptr;

    return std::make_unique<juce::ZipFile> (new juce::MemoryInputStream (data, static_cast<size_t> (size), false), true);
}

// MemoryBlock's own comparison hands memcmp the null data of an empty block.
bool startsWith (const juce::MemoryBlock& whole, const juce::MemoryBlock& part)
{
    return part.getSize() <= whole.getSize() && (part.isEmpty() || std::memcmp (whole.getData(), part.getData(), part.getSize()) == 0);
}
} // namespace

FactoryInstall::FactoryInstall (const juce::File& libraryRoot, const void* archiveData, int archiveSize, WholeFileWriter& writerToUse)
    : root (libraryRoot), archive (openArchive (archiveData, archiveSize)), entries (listEntries()), writer (writerToUse)
{
}

// Only the names and sizes: a start inflates no more than it writes or compares.
std::vector<FactoryInstall::Entry> FactoryInstall::listEntries() const
{
    std::vector<Entry> found;

    for (int i = 0; archive != nullptr && i < archive->getNumEntries(); ++i)
    {
        const auto* entry = archive->getEntry (i);
        juce::StringArray path;
        path.addTokens (entry->filename.fromFirstOccurrenceOf ("/", false, false), "/", {});

        if (path.size() == 2 && path[1].isNotEmpty())
            found.push_back ({ FolderListing::childOf (FolderListing::childOf (root, path[0]), path[1]), i, entry->uncompressedSize });
    }

    return found;
}

juce::StringArray FactoryInstall::groups() const
{
    juce::StringArray names;

    for (const auto& entry : entries)
        names.addIfNotAlreadyThere (entry.file.getParentDirectory().getFileName());

    return names;
}

juce::MemoryBlock FactoryInstall::bytesOf (const Entry& entry) const
{
    juce::MemoryBlock bytes;
    if (std::unique_ptr<juce::InputStream> stream { archive->createStreamForEntry (entry.index) })
        stream->readIntoMemoryBlock (bytes);
    return bytes;
}

// Only a regular file shorter than the factory file is read: nothing else can be cut
// short, and a FIFO or a device would block or never end.
FactoryInstall::Found FactoryInstall::find (const Entry& entry) const
{
    struct stat info = {};
    if (stat (entry.file.getFullPathName().toRawUTF8(), &info) != 0)
        return errno == ENOENT ? Found::missing : Found::other;

    if (! S_ISREG (info.st_mode) || info.st_size >= entry.size)
        return Found::other;

    const auto there = RegularFile::read (entry.file, static_cast<size_t> (entry.size));
    if (! there.has_value())
        return Found::other;

    const auto factory = bytesOf (entry);
    const auto isBeginning = there->getSize() < factory.getSize() && startsWith (factory, *there);
    return isBeginning && PresetFileCodec::parseXmlText (there->getData(), there->getSize()) == nullptr ? Found::cut : Found::other;
}

bool FactoryInstall::holdsFactoryBytes (const Entry& entry) const
{
    const auto there = RegularFile::read (entry.file, static_cast<size_t> (entry.size));
    return there.has_value() && there->getSize() == static_cast<size_t> (entry.size) && startsWith (*there, bytesOf (entry));
}

juce::File FactoryInstall::marker() const
{
    return root.getChildFile (UNFINISHED_MARKER);
}

// Empty, so that a disk with no room for a byte still takes it.
void FactoryInstall::markUnfinished()
{
    writer.write (marker(), "", 0);
}

void FactoryInstall::install()
{
    markUnfinished();
    mend();
}

void FactoryInstall::mend()
{
    const auto unfinished = marker().exists();
    auto complete = true;

    for (const auto& entry : entries)
    {
        const auto found = find (entry);
        if (found != Found::cut && (found != Found::missing || ! unfinished))
            continue;

        entry.file.getParentDirectory().createDirectory();
        const auto bytes = bytesOf (entry);
        complete = writer.write (entry.file, bytes.getData(), bytes.getSize()).wasOk() && complete;
    }

    if (unfinished && complete)
        marker().deleteFile();
}

void FactoryInstall::restoreAtNextStart (const juce::File& file)
{
    for (const auto& entry : entries)
    {
        if (entry.file != file)
            continue;

        // Whatever the user had there is kept; the disk's own leftovers are not worth it.
        if (find (entry) == Found::other && ! holdsFactoryBytes (entry))
            file.moveFileTo (file.getSiblingFile (file.getFileName() + ".old").getNonexistentSibling());

        markUnfinished();
    }
}
