#include "presets/FactoryInstall.h"

#include "presets/FolderListing.h"
#include "presets/PresetFileCodec.h"

#include <sys/stat.h>

#include <cerrno>

FactoryInstall::FactoryInstall (const juce::File& libraryRoot, const void* data, int size, WholeFileWriter& writerToUse)
    : root (libraryRoot), archiveData (data), archiveSize (size), writer (writerToUse)
{
}

std::unique_ptr<juce::ZipFile> FactoryInstall::openArchive() const
{
    if (archiveData == nullptr)
        return nullptr;

    return std::make_unique<juce::ZipFile> (new juce::MemoryInputStream (archiveData, static_cast<size_t> (archiveSize), false), true);
}

juce::StringArray FactoryInstall::groups() const
{
    juce::StringArray names;

    for (const auto& entry : entries())
        names.addIfNotAlreadyThere (entry.file.getParentDirectory().getFileName());

    return names;
}

std::vector<FactoryInstall::Entry> FactoryInstall::entries() const
{
    std::vector<Entry> found;
    const auto archive = openArchive();

    for (int i = 0; archive != nullptr && i < archive->getNumEntries(); ++i)
    {
        juce::StringArray path;
        path.addTokens (archive->getEntry (i)->filename.fromFirstOccurrenceOf ("/", false, false), "/", {});
        if (path.size() != 2 || path[1].isEmpty())
            continue;

        Entry entry { FolderListing::childOf (FolderListing::childOf (root, path[0]), path[1]), {} };
        std::unique_ptr<juce::InputStream> stream (archive->createStreamForEntry (i));
        if (stream == nullptr)
            continue;

        stream->readIntoMemoryBlock (entry.bytes);
        found.push_back (std::move (entry));
    }

    return found;
}

// Only a regular file no longer than the factory file is read: nothing else can be cut short,
// and a FIFO or a device would block or never end.
FactoryInstall::Found FactoryInstall::find (const Entry& entry)
{
    struct stat info = {};
    if (stat (entry.file.getFullPathName().toRawUTF8(), &info) != 0)
        return errno == ENOENT ? Found::missing : Found::other;

    if (! S_ISREG (info.st_mode) || info.st_size > static_cast<off_t> (entry.bytes.getSize()))
        return Found::other;

    juce::MemoryBlock bytes;
    if (! entry.file.loadFileAsData (bytes))
        return Found::other;

    if (bytes == entry.bytes)
        return Found::same;

    const auto isBeginning = bytes.getSize() < entry.bytes.getSize() && juce::MemoryBlock (entry.bytes.getData(), bytes.getSize()) == bytes;
    return isBeginning && PresetFileCodec::parseXmlText (bytes.getData(), bytes.getSize()) == nullptr ? Found::cut : Found::other;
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

    for (const auto& entry : entries())
    {
        const auto found = find (entry);
        if (found != Found::cut && (found != Found::missing || ! unfinished))
            continue;

        entry.file.getParentDirectory().createDirectory();
        complete = writer.write (entry.file, entry.bytes.getData(), entry.bytes.getSize()).wasOk() && complete;
    }

    if (unfinished && complete)
        marker().deleteFile();
}

void FactoryInstall::restoreAtNextStart (const juce::File& file)
{
    for (const auto& entry : entries())
    {
        if (entry.file != file)
            continue;

        // Whatever the user had there is kept; the disk's own leftovers are not worth it.
        if (find (entry) == Found::other)
            file.moveFileTo (file.getSiblingFile (file.getFileName() + ".old").getNonexistentSibling());

        markUnfinished();
    }
}
