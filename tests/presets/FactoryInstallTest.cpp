/*
 * Runs FactoryInstall against a throwaway library folder and compares what lands on disk with the
 * archive's files, which factoryArchiveFiles reads separately. install() fills the library, mend()
 * stands for the next start of the plug-in, and restoreAtNextStart() asks for one factory file to
 * be put back by the following mend(). The three share no object here, only the folder and its
 * marker file, which exists while an install is unfinished or a restore is pending. Tests
 * therefore damage or edit files between the calls and then check both the bytes and the marker.
 */
#include "presets/FactoryInstall.h"

#include "presets/FactoryArchiveFiles.h"
#include "presets/PresetFileCodec.h"
#include "support/FillingDisk.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <string>

namespace
{
struct FactoryFile
{
    juce::File file;
    juce::MemoryBlock bytes;
};

// Each test gets a folder of its own under the system's temporary directory, named with a fresh
// Uuid so that tests running at the same time cannot meet, and deletes it at the end.
class FactoryInstallTest : public ::testing::Test
{
protected:
    const juce::File parent { juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("morvetta-factory-" + juce::Uuid().toString()) };
    const juce::File root { parent.getChildFile ("Presets") };
    const juce::File marker { root.getChildFile (FactoryInstall::UNFINISHED_MARKER) };

    // Only the root is made here; the library starts empty, without a marker, until a test calls
    // install().
    FactoryInstallTest() { root.createDirectory(); }
    ~FactoryInstallTest() override { parent.deleteRecursively(); }

    // Builds a new object on each call, so nothing remembered in memory can carry over from one
    // simulated start to the next. A test passes its own writer to make the disk fail; otherwise
    // files go to the real disk.
    FactoryInstall factoryInstall (WholeFileWriter& writer = WholeFileWriter::disk()) const
    {
        return { root, FactoryPresetsData::FactoryPresets_zip, FactoryPresetsData::FactoryPresets_zipSize, writer };
    }

    // The archive's files where they belong in the library, read here on their own.
    std::vector<FactoryFile> factoryFiles() const
    {
        std::vector<FactoryFile> files;
        for (const auto& [path, bytes] : factoryArchiveFiles())
            files.push_back ({ root.getChildFile (path), bytes });
        return files;
    }

    // Returns a value, so it cannot use a fatal ASSERT: an unknown path is recorded as a failure
    // and the caller goes on with an empty FactoryFile.
    FactoryFile factoryFile (const juce::String& path) const
    {
        for (const auto& file : factoryFiles())
            if (file.file == root.getChildFile (path))
                return file;

        ADD_FAILURE() << "no factory file " << path;
        return {};
    }

    // As text, so that a difference shows.
    static std::string bytesOf (const juce::File& file)
    {
        // A file that is missing or cannot be read gives the same empty string as an empty one, so
        // tests that care about the difference also check exists().
        juce::MemoryBlock bytes;
        file.loadFileAsData (bytes);
        return bytes.toString().toStdString();
    }

    static std::string textOf (const juce::MemoryBlock& bytes) { return bytes.toString().toStdString(); }

    // File::replaceWithData deletes the file for no bytes; this leaves it empty.
    static void write (const juce::File& file, const juce::MemoryBlock& bytes)
    {
        // A fatal failure in here leaves only this helper; the test that called it runs on and is
        // reported as failed.
        ASSERT_TRUE (file.getParentDirectory().createDirectory());
        juce::FileOutputStream out (file);
        ASSERT_TRUE (out.openedOk());
        // FileOutputStream opens an existing file at its end. Without going back to 0 and
        // truncating, the new bytes would be appended to the old ones.
        ASSERT_TRUE (out.setPosition (0) && out.truncate().wasOk());
        ASSERT_TRUE (bytes.isEmpty() || out.write (bytes.getData(), bytes.getSize()));
    }

    // Every file and folder of the library below the root, with its bytes, to tell what changed.
    std::map<juce::String, std::pair<bool, std::string>> everything() const
    {
        std::map<juce::String, std::pair<bool, std::string>> entries;
        // Folders are listed too, with a flag of their own, so that an empty folder made or
        // removed, or a file turned into a folder, shows as a difference.
        for (const auto& file : root.findChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, true))
            entries[file.getRelativePathFrom (root)] = { file.isDirectory(), bytesOf (file) };
        return entries;
    }
};
} // namespace

// On a disk that fills up the first install left empty and cut files where the factory
// presets belong (7 on a 64 KiB file system, 22 on a 4 KiB one), which nothing repaired.
TEST_F (FactoryInstallTest, OnAFullDiskEachFactoryFileIsWholeOrMissingAndTheNextStartWritesTheRest)
{
    constexpr auto unlimited = std::numeric_limits<size_t>::max();

    // From no room at all, through sizes that run out part way, to a disk that never fills.
    for (const size_t room : { size_t { 0 }, size_t { 700 }, size_t { 4096 }, size_t { 9000 }, unlimited })
    {
        SCOPED_TRACE (juce::String (room) + " bytes of room");
        // Files from the round before would hide what this amount of room leaves behind.
        root.deleteRecursively();
        root.createDirectory();

        FillingDisk disk (room);
        factoryInstall (disk).install();

        auto missing = 0;
        for (const auto& factory : factoryFiles())
        {
            if (factory.file.exists())
                EXPECT_EQ (bytesOf (factory.file), textOf (factory.bytes)) << factory.file.getFullPathName();
            else
                ++missing;
        }

        // This also guards the table itself: each limited size must leave at least one file
        // missing, or its round would not test a full disk.
        EXPECT_EQ (room == unlimited, missing == 0);
        EXPECT_EQ (marker.exists(), missing > 0);
        // No half-written temporary file may stay behind in any folder of the library.
        EXPECT_TRUE (root.findChildFiles (juce::File::findFiles, true, "*.partial").isEmpty());

        // The second start uses the default writer, as if room had been made on the disk
        // meanwhile.
        factoryInstall().mend();

        for (const auto& factory : factoryFiles())
            EXPECT_EQ (bytesOf (factory.file), textOf (factory.bytes)) << factory.file.getFullPathName();
        EXPECT_FALSE (marker.exists());
    }
}

// After a finished install there is no marker, so mend() has to tell damage from the file alone.
// The cases expect a file to be rewritten when it is empty or a beginning of the factory file that
// is not whole XML.
TEST_F (FactoryInstallTest, WhatTheDiskLeftEmptyOrCutShortIsWrittenAgainAtTheNextStart)
{
    factoryInstall().install();
    const auto grotto = factoryFile ("Factory/Grotto.tkp");
    const auto size = static_cast<int> (grotto.bytes.getSize());

    // The file ends in CR LF after its root element: cut there, it is still whole XML.
    ASSERT_NE (PresetFileCodec::parseXmlText (grotto.bytes.getData(), static_cast<size_t> (size - 2)), nullptr);

    const struct
    {
        const char* what;
        // How many bytes of the factory file, counted from its start, are left on disk before
        // mend() runs.
        int keptBytes;
        bool writtenAgain;
    } table[] = {
        { "empty", 0, true },
        { "its first byte", 1, true },
        { "cut in a value", size / 2, true },
        { "cut after its last element", size - 2, false },
        { "whole", size, false },
    };

    for (const auto& row : table)
    {
        const juce::MemoryBlock kept (grotto.bytes.getData(), static_cast<size_t> (row.keptBytes));
        write (grotto.file, kept);

        factoryInstall().mend();

        // The row cut by two bytes must stay two bytes short: it has lost only its line end, so it
        // is left alone like a user's file.
        EXPECT_EQ (bytesOf (grotto.file), textOf (row.writtenAgain ? grotto.bytes : kept)) << row.what;
        EXPECT_FALSE (marker.exists()) << row.what;
    }
}

// What stands where a factory file belongs after a finished install is the user's: one
// deleted stays deleted, and nothing is read that could block or never end.
TEST_F (FactoryInstallTest, AfterAFinishedInstallTheUsersChangesStayAsTheyAre)
{
    factoryInstall().install();
    ASSERT_FALSE (marker.exists());

    const auto mannequin = root.getChildFile ("Factory/Mannequin.tkp");
    ASSERT_TRUE (mannequin.deleteFile());
    // A whole group removed by the user counts as a deletion too, not as an install to finish.
    root.getChildFile ("SyncBPM").deleteRecursively();
    write (root.getChildFile ("Factory/Grotto.tkp"), juce::MemoryBlock ("edited by the user", 18));
    // A beginning of the factory file with more of the user's own after it.
    auto edited = factoryFile ("Factory/Luciferase.tkp").bytes;
    // Half the file alone would look cut short and be written again; the extra character is what
    // makes it an edit.
    edited.setSize (edited.getSize() / 2);
    edited.append ("<", 1);
    write (root.getChildFile ("Factory/Luciferase.tkp"), edited);
    // The reverse case: the factory file is all there, but more follows it, so matching its
    // beginning is not enough to call it damaged.
    auto longer = factoryFile ("Factory/Bellwood Quarry.tkp").bytes;
    longer.append ("<!-- mine -->", 13);
    write (root.getChildFile ("Factory/Bellwood Quarry.tkp"), longer);
    ASSERT_TRUE (root.getChildFile ("Factory/Ruvadoduded.tkp").deleteFile());
    // A folder in a factory file's place must be neither replaced nor filled.
    ASSERT_TRUE (root.getChildFile ("Factory/Ruvadoduded.tkp").createDirectory());
    // Being empty is no reason for a repair when the path is not one of the archive's.
    write (root.getChildFile ("Factory/Mine.tkp"), {});
    write (root.getChildFile ("User/Mine.tkp"), {});
    // Taken after all the edits, so the comparison below also catches a file that mend() adds.
    const auto before = everything();

    factoryInstall().mend();

    EXPECT_EQ (everything(), before);
    EXPECT_FALSE (mannequin.exists());
    EXPECT_FALSE (root.getChildFile ("SyncBPM").exists());
}

// Opening a FIFO for reading blocks until something opens it for writing, which nothing here does.
// If either call read it, the test would hang rather than fail.
TEST_F (FactoryInstallTest, AFifoWhereAFactoryFileBelongsIsNeverRead)
{
    factoryInstall().install();
    const auto grotto = root.getChildFile ("Factory/Grotto.tkp");
    ASSERT_TRUE (grotto.deleteFile());
    ASSERT_EQ (mkfifo (grotto.getFullPathName().toRawUTF8(), 0600), 0);

    factoryInstall().mend();
    factoryInstall().restoreAtNextStart (grotto);

    struct stat info = {};
    // stat asks for the file's type without opening it, so the check itself cannot block.
    ASSERT_EQ (stat (grotto.getSiblingFile ("Grotto.tkp.old").getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_TRUE (S_ISFIFO (info.st_mode));
    // The FIFO was moved aside as it was, and its place stays free for the factory file until the
    // next mend().
    EXPECT_FALSE (grotto.exists());
    EXPECT_TRUE (marker.exists());
}

// The default preset could not be used: it comes back at the next start, with the other
// missing factory files, and what the user had there is kept beside it.
TEST_F (FactoryInstallTest, AFileToRestoreComesBackAtTheNextStartAndWhatStoodThereIsKept)
{
    const auto factory = factoryFile ("Factory/Ruvadoduded.tkp");
    const auto old = factory.file.getSiblingFile ("Ruvadoduded.tkp.old");
    // The first 100 bytes of the factory file hold nothing of the user's, so they are not worth
    // keeping aside.
    const juce::MemoryBlock cut (factory.bytes.getData(), 100);

    const struct
    {
        const char* what;
        // No value means that no file stands there, which differs from an empty block, where the
        // file exists with no bytes.
        std::optional<juce::MemoryBlock> there;
        std::optional<juce::MemoryBlock> keptAside;
    } table[] = {
        { "missing", std::nullopt, std::nullopt },
        { "the user's text", juce::MemoryBlock ("<TelkMorvettaV1c/>", 18), juce::MemoryBlock ("<TelkMorvettaV1c/>", 18) },
        { "empty", juce::MemoryBlock(), std::nullopt },
        { "cut short", cut, std::nullopt },
        { "the factory file itself", factory.bytes, std::nullopt },
    };

    for (const auto& row : table)
    {
        SCOPED_TRACE (row.what);
        root.deleteRecursively();
        root.createDirectory();
        factoryInstall().install();
        const auto grotto = root.getChildFile ("Factory/Grotto.tkp");
        // A second file goes missing. By itself mend() would take this for the user's deletion,
        // but the marker set by the restore makes it bring back every missing factory file.
        ASSERT_TRUE (grotto.deleteFile());

        factory.file.deleteFile();
        if (row.there.has_value())
            write (factory.file, *row.there);

        factoryInstall().restoreAtNextStart (factory.file);

        EXPECT_TRUE (marker.exists());
        // Only the user's own text leaves an .old file; an empty, cut or unchanged factory file is
        // not kept.
        EXPECT_EQ (old.exists(), row.keptAside.has_value());
        if (row.keptAside.has_value())
        {
            EXPECT_EQ (bytesOf (old), textOf (*row.keptAside));
        }

        factoryInstall().mend();

        EXPECT_EQ (bytesOf (factory.file), textOf (factory.bytes));
        EXPECT_EQ (bytesOf (grotto), textOf (factoryFile ("Factory/Grotto.tkp").bytes));
        EXPECT_FALSE (marker.exists());
    }
}

// Restoring twice must give the second file a numbered name, as the first already holds the plain
// .old one.
TEST_F (FactoryInstallTest, AFileKeptAsideNeverReplacesOneKeptBefore)
{
    factoryInstall().install();
    const auto file = root.getChildFile ("Factory/Ruvadoduded.tkp");

    for (const auto* text : { "first", "second" })
    {
        write (file, juce::MemoryBlock (text, std::strlen (text)));
        factoryInstall().restoreAtNextStart (file);
        // Puts the factory file back and clears the marker, so the second round starts from a
        // finished install like the first.
        factoryInstall().mend();
    }

    EXPECT_EQ (bytesOf (file.getSiblingFile ("Ruvadoduded.tkp.old")), "first");
    EXPECT_EQ (bytesOf (file.getSiblingFile ("Ruvadoduded.tkp(2).old")), "second");
}

// A file that is not a factory file is never moved, whatever is asked.
TEST_F (FactoryInstallTest, OnlyAFactoryFileIsRestored)
{
    factoryInstall().install();
    const auto mine = root.getChildFile ("User/Mine.tkp");
    write (mine, juce::MemoryBlock ("mine", 4));

    factoryInstall().restoreAtNextStart (mine);

    EXPECT_EQ (bytesOf (mine), "mine");
    // The request is dropped entirely: a marker left here would make the next start bring back
    // factory files that the user had deleted.
    EXPECT_FALSE (marker.exists());
}

TEST_F (FactoryInstallTest, TheGroupsAreTheArchivesFolders)
{
    // Nothing is installed in this test, so the names cannot come from folders on disk. The
    // comparison also fixes their order.
    EXPECT_EQ (factoryInstall().groups(), juce::StringArray ({ "Factory", "SyncBPM" }));
}
