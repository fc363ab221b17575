#pragma once

#include "presets/WholeFileWriter.h"

#include <vector>

// The factory presets that the plug-in carries, as files of the preset library. The first
// start writes each one whole; a later start writes again those that a full disk left
// empty or cut short. While the first install is unfinished, a marker file in the library
// says so: a factory file missing then is one the disk never got and is written at the
// next start, one missing afterwards was deleted by its user and stays deleted. A file
// whose bytes are not a beginning of the factory file's is the user's and is not touched.
class FactoryInstall
{
public:
    // The archive's entries are "Presets/GROUP/NAME.tkp"; they land in the library's root.
    FactoryInstall (const juce::File& libraryRoot, const void* archiveData, int archiveSize, WholeFileWriter& writerToUse);

    static constexpr const char* UNFINISHED_MARKER = ".factory-install-unfinished";

    // The groups that the archive installs, in its order.
    juce::StringArray groups() const;

    // A library just created: every factory file.
    void install();

    // A library that was there: every factory file left empty or cut short, and while the
    // install is unfinished every missing one.
    void mend();

    // For a factory file that could not be used: it comes back at the next start, with
    // every other factory file that is missing then. What stands in its place now is kept
    // beside it under its name and ".old", unless it is the factory file already.
    void restoreAtNextStart (const juce::File& file);

private:
    struct Entry
    {
        juce::File file;
        int index; // in the archive
        juce::int64 size;
    };

    enum class Found
    {
        missing,
        cut, // empty, or a beginning of the factory file that does not parse
        other // the factory file, the user's, or no regular file
    };

    std::vector<Entry> listEntries() const;
    juce::MemoryBlock bytesOf (const Entry& entry) const;
    Found find (const Entry& entry) const;
    bool holdsFactoryBytes (const Entry& entry) const;
    juce::File marker() const;
    void markUnfinished();

    juce::File root;
    std::unique_ptr<juce::ZipFile> archive;
    std::vector<Entry> entries;
    WholeFileWriter& writer;
};
