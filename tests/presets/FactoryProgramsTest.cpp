/*
 * Checks FactoryPrograms, which turns a zip of preset files into one indexed list of programs,
 * each with a group, a preset name, a joined name and the file's bytes. Most tests query
 * `carried`, built from the FactoryPresetsData bytes; others build a small zip with archiveOf and
 * compare the resulting list through namesOf. The tables pin the way from index to name and back,
 * and the names shortened to a byte limit. The last test compares the carried bytes with the
 * preset files on disk, so a preset edited there but not in the archive fails.
 */
#include "presets/FactoryPrograms.h"
#include "presets/PresetLibraryFixture.h"

#include <gtest/gtest.h>

namespace
{
class FactoryProgramsTest : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture for each test, so the archive is read again every time and
    // no test depends on another.
    const FactoryPrograms carried { FactoryPresetsData::FactoryPresets_zip, FactoryPresetsData::FactoryPresets_zipSize };
};

// An archive of the given entries; each file holds its own path.
juce::MemoryBlock archiveOf (const juce::StringArray& entries)
{
    juce::ZipFile::Builder builder;
    for (const auto& entry : entries)
    {
        // An entry ending in "/" is a folder and gets no contents. The stream below is told to
        // copy the bytes (its last argument), because this string dies with the loop pass while
        // the builder reads its streams only in writeToStream.
        const auto contents = entry.endsWith ("/") ? juce::String() : entry;
        // A zip file counts its years from 1980.
        builder.addEntry (new juce::MemoryInputStream (contents.toRawUTF8(), contents.getNumBytesAsUTF8(), true), 9, entry, juce::Time (2024, 0, 1, 0, 0));
    }

    juce::MemoryOutputStream out;
    builder.writeToStream (out, nullptr);
    // Returned as a copy, so the bytes outlive the stream.
    return out.getMemoryBlock();
}

// Collects the full names in index order, so that one comparison checks count, order and spelling
// together.
juce::StringArray namesOf (const FactoryPrograms& programs)
{
    juce::StringArray names;
    for (int i = 0; i < programs.size(); ++i)
        names.add (programs.getName (i));
    return names;
}

class FactoryProgramsLibraryTest : public PresetLibraryFixture
{
protected:
    const FactoryPrograms carried { FactoryPresetsData::FactoryPresets_zip, FactoryPresetsData::FactoryPresets_zipSize };
};
} // namespace

// The bar lists the factory groups first, then each group's presets, both in its order.
TEST_F (FactoryProgramsLibraryTest, ListsTheCarriedPresetsInThePresetBarsOrder)
{
    auto library = makeLibrary();
    juce::StringArray barOrder;
    // Nothing is sorted here: groups and presets are taken as the library returns them. The
    // comparison passes only if the library offers exactly the carried presets.
    for (auto group : library->scanAvailableGroups())
        for (const auto& name : library->getPresetsForGroup (group))
            barOrder.add (group + " / " + name);

    EXPECT_EQ (namesOf (carried), barOrder);
    // Five in Factory (0 to 4) and eighteen in SyncBPM (5 to 22).
    EXPECT_EQ (carried.size(), 23);
}

TEST_F (FactoryProgramsTest, NamesEachProgramByItsGroupAndPreset)
{
    // The rows take the first and last program of each group, the step from Isomorph to Machina,
    // and one index past either end. "Isomorph 80bpm" at 5 before "Isomorph 100bpm" at 7 shows
    // digits ordered by value; by character, "1" would come before "8".
    const struct
    {
        int index;
        const char* group;
        const char* preset;
        const char* name;
    } cases[] = {
        { 0, "Factory", "Bellwood Quarry", "Factory / Bellwood Quarry" },
        { 1, "Factory", "Grotto", "Factory / Grotto" },
        { 4, "Factory", "Ruvadoduded", "Factory / Ruvadoduded" },
        { 5, "SyncBPM", "Isomorph 80bpm", "SyncBPM / Isomorph 80bpm" },
        { 7, "SyncBPM", "Isomorph 100bpm", "SyncBPM / Isomorph 100bpm" },
        { 13, "SyncBPM", "Isomorph 160bpm", "SyncBPM / Isomorph 160bpm" },
        { 14, "SyncBPM", "Machina 80bpm", "SyncBPM / Machina 80bpm" },
        { 22, "SyncBPM", "Machina 160bpm", "SyncBPM / Machina 160bpm" },
        { -1, "", "", "" },
        { 23, "", "", "" },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (carried.getGroup (c.index), c.group) << c.index;
        EXPECT_EQ (carried.getPresetName (c.index), c.preset) << c.index;
        EXPECT_EQ (carried.getName (c.index), c.name) << c.index;
        // The lookup must undo the getters. The rows for -1 and 23 have no name, so they expect
        // -1, not their own index.
        EXPECT_EQ (carried.indexOf (c.group, c.preset), c.name[0] == 0 ? -1 : c.index) << c.index;
    }

    EXPECT_EQ (carried.getGroups(), juce::StringArray ({ "Factory", "SyncBPM" }));
}

TEST_F (FactoryProgramsTest, FindsOnlyThePresetSpelledAsTheArchiveSpellsIt)
{
    // The first element fixes the list's type, and the plain braces after it convert to that pair.
    // "Factory" with "Grotto" would give 1.
    for (const auto& [group, preset] : { std::pair { "factory", "Grotto" }, { "Factory", "grotto" }, { "User", "Grotto" }, { "Factory", "Grotto.tkp" }, { "", "" } })
        EXPECT_EQ (carried.indexOf (group, preset), -1) << group << " / " << preset;
}

TEST_F (FactoryProgramsTest, ReadsGroupFoldersOfPresetFilesInAnyArchive)
{
    // In the first row the archive has B's Zed before A's files, and 150 before 80, so keeping the
    // archive's order would fail. So would comparing character codes, where "Z" (90) comes before
    // "a" (97).
    const struct
    {
        const char* what;
        juce::StringArray entries;
        juce::StringArray names;
    } cases[] = {
        { "groups and presets by name, digits by value",
          { "Presets/", "Presets/B/", "Presets/B/Zed.tkp", "Presets/A/", "Presets/A/Machina 150bpm.tkp", "Presets/A/Machina 80bpm.tkp", "Presets/B/alpha.tkp" },
          { "A / Machina 80bpm", "A / Machina 150bpm", "B / alpha", "B / Zed" } },
        { "the extension in any case", { "Presets/G/Loud.TKP" }, { "G / Loud" } },
        { "no other file, nothing deeper, no file of the top folder, no nameless preset",
          { "Presets/top.tkp", "Presets/G/notes.txt", "Presets/G/deep/x.tkp", "Presets/G/.tkp", "Presets/G/Kept.tkp", "Presets/G/Kept.tkp.partial" },
          { "G / Kept" } },
        { "folders only", { "Presets/", "Presets/Empty/" }, {} },
        { "an empty archive", {}, {} },
    };

    for (const auto& c : cases)
    {
        // Stays in scope for as long as programs is used, since the constructor gets only a
        // pointer and a size.
        const auto archive = archiveOf (c.entries);
        const FactoryPrograms programs (archive.getData(), static_cast<int> (archive.getSize()));
        EXPECT_EQ (namesOf (programs), c.names) << c.what;
    }
}

TEST_F (FactoryProgramsTest, WithoutAnArchiveOrWithBytesThatAreNoneThereAreNoPrograms)
{
    // Begins with "PK" as zip records do, so those two letters alone must not be taken for an
    // archive. sizeof counts the closing zero byte too.
    const char notAZip[] = "PK not really an archive";
    EXPECT_EQ (FactoryPrograms (nullptr, 0).size(), 0);
    EXPECT_EQ (FactoryPrograms (notAZip, static_cast<int> (sizeof (notAZip))).size(), 0);
    EXPECT_EQ (FactoryPrograms (nullptr, 0).getFileBytes (0).getSize(), 0u);
}

// A VST 2 host copies 24 bytes of a program's name.
TEST_F (FactoryProgramsTest, ShortNamesKeepThePresetsNameWholeWhereItFits)
{
    const struct
    {
        // Counts the text without a closing zero: "SyncBPM / Isomorph 100bpm" is 7 + 3 + 15 = 25
        // bytes and fits at 25. With 12 bytes, "Grotto" takes 6 and "/" 1, which leaves 5 for
        // "Facto". With 16, "Bellwood Quarry" and "/" use up everything, so the group and the
        // separator both go.
        int maxBytes;
        const char* group;
        const char* preset;
        const char* name;
    } cases[] = {
        // One program needs "/" at 24 bytes, so every one takes it.
        { 24, "Factory", "Bellwood Quarry", "Factory/Bellwood Quarry" },
        { 24, "Factory", "Grotto", "Factory/Grotto" },
        { 24, "SyncBPM", "Isomorph 100bpm", "SyncBPM/Isomorph 100bpm" },
        { 24, "SyncBPM", "Machina 80bpm", "SyncBPM/Machina 80bpm" },
        { 25, "SyncBPM", "Isomorph 100bpm", "SyncBPM / Isomorph 100bpm" },
        { 25, "Factory", "Grotto", "Factory / Grotto" },
        { 64, "Factory", "Bellwood Quarry", "Factory / Bellwood Quarry" },
        // Less room: the group is cut, then left out, then the name is cut.
        { 12, "Factory", "Grotto", "Facto/Grotto" },
        { 8, "Factory", "Grotto", "F/Grotto" },
        { 7, "Factory", "Grotto", "Grotto" },
        { 16, "Factory", "Bellwood Quarry", "Bellwood Quarry" },
        { 12, "Factory", "Bellwood Quarry", "Bellwood Qua" },
        { 0, "Factory", "Grotto", "" },
    };

    for (const auto& c : cases)
    {
        const auto index = carried.indexOf (c.group, c.preset);
        // Ends the test on a preset that is not found, before -1 is passed on as an index.
        ASSERT_GE (index, 0) << c.preset;
        EXPECT_EQ (carried.getName (index, c.maxBytes), c.name) << c.preset << " in " << c.maxBytes;
    }
}

TEST_F (FactoryProgramsTest, EveryShortNameFitsAndEndsInItsPresetsNameWhereThatFits)
{
    for (int maxBytes = 0; maxBytes <= 40; ++maxBytes)
        for (int i = 0; i < carried.size(); ++i)
        {
            const auto name = carried.getName (i, maxBytes);
            const auto preset = carried.getPresetName (i);
            EXPECT_LE (name.getNumBytesAsUTF8(), static_cast<size_t> (maxBytes)) << name;

            // The preset's name outranks the group: once it fits, it must stand whole at the end,
            // and below that the result must be a beginning of it.
            if (static_cast<int> (preset.getNumBytesAsUTF8()) <= maxBytes)
                EXPECT_TRUE (name.endsWith (preset)) << name << " in " << maxBytes;
            else
                EXPECT_TRUE (preset.startsWith (name)) << name << " in " << maxBytes;
        }
}

TEST_F (FactoryProgramsTest, ShortNamesCutAtCharactersNeverInsideOne)
{
    const auto archive = archiveOf ({ juce::String::fromUTF8 ("Presets/Größe/Ünter.tkp") });
    const FactoryPrograms programs (archive.getData(), static_cast<int> (archive.getSize()));
    ASSERT_EQ (programs.size(), 1);

    // "Größe" takes 7 bytes, "Ünter" 6.
    const std::pair<int, const char*> cases[] = {
        { 16, "Größe / Ünter" },
        { 15, "Größe/Ünter" },
        { 11, "Grö/Ünter" },
        { 10, "Gr/Ünter" },
        { 8, "G/Ünter" },
        { 7, "Ünter" },
        { 4, "Ünt" },
        { 2, "Ü" },
        { 1, "" },
    };

    // At 10 bytes, "/Ünter" takes 7 and leaves 3. "Gr" uses 2 of them, and "ö" needs two where one
    // is left, so the result is only 9 bytes long.
    for (const auto& [maxBytes, name] : cases)
        EXPECT_EQ (programs.getName (0, maxBytes), juce::String::fromUTF8 (name)) << maxBytes;
}

TEST_F (FactoryProgramsTest, EachProgramHoldsItsPresetFileAsTheRepositoryHasIt)
{
    const juce::File sources (MORVETTA_FACTORY_PRESET_SOURCES);

    for (int i = 0; i < carried.size(); ++i)
    {
        // Must be new in each pass, because loadFileAsData appends to the block it is given.
        juce::MemoryBlock source;
        ASSERT_TRUE (sources.getChildFile (carried.getGroup (i)).getChildFile (carried.getPresetName (i) + ".tkp").loadFileAsData (source));
        EXPECT_EQ (carried.getFileBytes (i), source) << carried.getName (i);
    }

    // One index before the first program and one past the last give an empty block.
    EXPECT_EQ (carried.getFileBytes (-1).getSize(), 0u);
    EXPECT_EQ (carried.getFileBytes (carried.size()).getSize(), 0u);
}
