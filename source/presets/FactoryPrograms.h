#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// The factory presets as a host lists them, its programs: a fixed list read from the
// archive that the plug-in carries, in the preset bar's order, whatever the preset folder
// holds now. It is the one reader of that archive: FactoryInstall writes these files.
class FactoryPrograms
{
public:
    // The archive is read where it lies, not copied: it must outlive the list.
    FactoryPrograms (const void* archiveData, int archiveSize);

    int size() const noexcept { return static_cast<int> (programs.size()); }

    juce::String getGroup (int index) const;
    juce::String getPresetName (int index) const;

    // "Group / Name".
    juce::String getName (int index) const;
    // The name as it fits a host's field of maxBytes UTF-8 bytes. The preset's name stays
    // whole where it fits, after as much of its group as there is room for; where one
    // program needs the shorter separator "/", every program takes it, so that the list
    // reads alike.
    juce::String getName (int index, int maxBytes) const;

    // The program that is this preset, or -1.
    int indexOf (const juce::String& group, const juce::String& presetName) const;

    // The groups that hold the programs, in list order.
    juce::StringArray getGroups() const;

    // The program's preset file as the archive holds it; nothing for an index out of range.
    juce::MemoryBlock getFileBytes (int index) const;
    // Its name in the group's folder, as the archive spells it.
    juce::String getFileName (int index) const;
    // Its size, as the archive's directory gives it, without inflating the file.
    juce::int64 getFileSize (int index) const;

private:
    struct Program
    {
        juce::String group, name, fileName;
        int entry;
        juce::int64 fileSize;
    };

    const juce::String& separatorFitting (int maxBytes) const;
    // Opened where it lies, for each read, so that reads on several threads share nothing.
    std::unique_ptr<juce::ZipFile> openArchive() const;

    const void* archiveData;
    int archiveSize;
    std::vector<Program> programs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FactoryPrograms)
};
