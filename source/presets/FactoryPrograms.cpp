/*
 * Reads the archive's directory once, in the constructor, into a sorted list of programs, and
 * answers every later question from that list. A program's index is its position after sorting,
 * while its stored entry number leads back to the archive. Names, groups and sizes therefore need
 * no archive; only getFileBytes opens it again. An index out of range gives an empty or zero
 * answer, and a null archive gives an empty list.
 */
#include "presets/FactoryPrograms.h"

#include "presets/PresetFileCodec.h"
#include "presets/PresetNameOrder.h"

#include <algorithm>
#include <iterator>

namespace
{
// In order of preference: separatorFitting tries them from the front and falls back on the last,
// so the shortest must stay last.
const juce::String separators[] { " / ", "/" };

// Limits count bytes, not characters: "é" is one character but two bytes in UTF-8.
int bytesOf (const juce::String& text)
{
    return static_cast<int> (text.getNumBytesAsUTF8());
}

// Cut at a character, never inside one.
juce::String cutToBytes (juce::String text, int maxBytes)
{
    // The test for empty text ends the loop when maxBytes is zero or negative, which getName can
    // pass for a group without room.
    while (text.isNotEmpty() && bytesOf (text) > maxBytes)
        text = text.dropLastCharacters (1);
    return text;
}
} // namespace

FactoryPrograms::FactoryPrograms (const void* data, int sizeInBytes)
    : archiveData (data), archiveSize (sizeInBytes)
{
    const auto archive = openArchive();

    for (int entry = 0; archive != nullptr && entry < archive->getNumEntries(); ++entry)
    {
        // "Presets/Group/Name.tkp": the top folder, a group folder and a preset file.
        const auto* zipEntry = archive->getEntry (entry);
        // "Presets/Bass/Deep.tkp" gives the path "Bass/Deep.tkp", the group "Bass", the file name
        // "Deep.tkp" and the name "Deep". For "Presets/Deep.tkp" the file name comes out empty,
        // since no second slash follows, and the entry is skipped below.
        const auto path = zipEntry->filename.fromFirstOccurrenceOf ("/", false, false);
        const auto group = path.upToFirstOccurrenceOf ("/", false, false);
        const auto fileName = path.fromFirstOccurrenceOf ("/", false, false);
        const auto name = fileName.dropLastCharacters (juce::String (PresetFileCodec::FILE_EXTENSION).length());

        // A folder's own entry has no file name, and a file in a deeper folder still has a slash
        // in it; both are left out. The name above was cut by length alone, so it counts only once
        // the extension is confirmed here.
        if (group.isNotEmpty() && name.isNotEmpty() && ! fileName.containsChar ('/') && fileName.endsWithIgnoreCase (PresetFileCodec::FILE_EXTENSION))
            programs.push_back ({ group, name, fileName, entry, zipEntry->uncompressedSize });
    }

    // Sorting breaks the link between list position and archive position, which is why each
    // program carries its entry number.
    std::sort (programs.begin(), programs.end(), [] (const Program& a, const Program& b)
               {
                   const auto byGroup = PresetNameOrder::compare (a.group, b.group);
                   return byGroup != 0 ? byGroup < 0 : PresetNameOrder::compare (a.name, b.name) < 0; });
}

std::unique_ptr<juce::ZipFile> FactoryPrograms::openArchive() const
{
    if (archiveData == nullptr)
        return nullptr;

    // The memory stream refers to the archive's bytes without copying them, and the ZipFile owns
    // and deletes the stream.
    return std::make_unique<juce::ZipFile> (new juce::MemoryInputStream (archiveData, static_cast<size_t> (archiveSize), false), true);
}

juce::String FactoryPrograms::getGroup (int index) const
{
    return juce::isPositiveAndBelow (index, size()) ? programs[static_cast<size_t> (index)].group : juce::String();
}

juce::String FactoryPrograms::getPresetName (int index) const
{
    return juce::isPositiveAndBelow (index, size()) ? programs[static_cast<size_t> (index)].name : juce::String();
}

juce::String FactoryPrograms::getName (int index) const
{
    return juce::isPositiveAndBelow (index, size()) ? getGroup (index) + separators[0] + getPresetName (index) : juce::String();
}

// The whole list is measured for one name, so that the answer depends on maxBytes and not on the
// program asked for. Where even the shortest separator leaves some name too long, it is returned
// all the same and getName does the cutting.
const juce::String& FactoryPrograms::separatorFitting (int maxBytes) const
{
    for (const auto& separator : separators)
        if (std::all_of (programs.begin(), programs.end(), [&] (const Program& program)
                         { return bytesOf (program.group + separator + program.name) <= maxBytes; }))
            return separator;

    return separators[std::size (separators) - 1];
}

juce::String FactoryPrograms::getName (int index, int maxBytes) const
{
    if (! juce::isPositiveAndBelow (index, size()))
        return {};

    const auto& separator = separatorFitting (maxBytes);
    const auto name = getPresetName (index);
    // The group gets what the separator and name leave over: "Ambient" and "Glass" in 10 bytes
    // leave 10 - 6 = 4, which gives "Ambi/Glass".
    const auto group = cutToBytes (getGroup (index), maxBytes - bytesOf (separator + name));

    // With no room for any of the group the separator goes too: 5 bytes give "Glass", 4 give
    // "Glas".
    return group.isNotEmpty() ? group + separator + name : cutToBytes (name, maxBytes);
}

// Both texts must match exactly, case included.
int FactoryPrograms::indexOf (const juce::String& group, const juce::String& presetName) const
{
    const auto found = std::find_if (programs.begin(), programs.end(), [&] (const Program& program)
                                     { return program.group == group && program.name == presetName; });
    return found != programs.end() ? static_cast<int> (found - programs.begin()) : -1;
}

juce::StringArray FactoryPrograms::getGroups() const
{
    juce::StringArray groups;
    for (const auto& program : programs)
        groups.addIfNotAlreadyThere (program.group);
    return groups;
}

juce::MemoryBlock FactoryPrograms::getFileBytes (int index) const
{
    juce::MemoryBlock bytes;
    const auto archive = openArchive();

    if (archive == nullptr || ! juce::isPositiveAndBelow (index, size()))
        return bytes;

    // The stream reads through the archive, so it must be destroyed first; its scope ends before
    // the archive's does. Without a stream the block stays empty.
    if (const std::unique_ptr<juce::InputStream> stream { archive->createStreamForEntry (programs[static_cast<size_t> (index)].entry) })
        stream->readIntoMemoryBlock (bytes);

    return bytes;
}

juce::String FactoryPrograms::getFileName (int index) const
{
    return juce::isPositiveAndBelow (index, size()) ? programs[static_cast<size_t> (index)].fileName : juce::String();
}

juce::int64 FactoryPrograms::getFileSize (int index) const
{
    return juce::isPositiveAndBelow (index, size()) ? programs[static_cast<size_t> (index)].fileSize : 0;
}
