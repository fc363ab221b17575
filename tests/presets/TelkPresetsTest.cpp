/*
 * Runs the preset library against a real folder tree: installing and repairing the factory files,
 * listing groups and presets, loading, saving and the messages shown on failure. A test usually
 * calls makeLibrary, changes files under root behind the library's back, then calls the library
 * again or starts a second one on the same folder, since repairs happen at a start. Results are
 * read from the disk, from the parameter texts and from the recorded messages. Those messages pile
 * up until a test clears them, so a check on them covers everything since the last clear.
 * FactoryFilesTest adds a comparison of the installed files with the archive.
 */
#include "presets/FactoryArchiveFiles.h"
#include "presets/PresetLibraryFixture.h"
#include "support/FillingDisk.h"
#include "support/HostileXml.h"
#include "support/StoredValueTexts.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <map>
#include <string>

namespace
{
// The recorder's messages are compared with these whole, title and text, so a change of wording in
// the library has to be made here too.
const PresetMessageRecorder::Message presetLoadFail { "Load fail", "Could not load preset." };
const PresetMessageRecorder::Message defaultPresetFail { "Load fail", "Could not load default parameter settings. The factory presets will be restored at the next start." };
const PresetMessageRecorder::Message partialLoadFail { "Partial Load fail", "Some values of this preset could not be read; they are at their defaults." };

// Creates the folders on the way, so a test can write into a group that does not exist yet. A
// failed ASSERT in here ends this helper and marks the test as failed, but the calling test runs
// on.
void writeText (const juce::File& file, const juce::String& text)
{
    file.getParentDirectory().createDirectory();
    ASSERT_TRUE (file.replaceWithText (text));
}

// While it lives, no file of this process grows past the limit: a write beyond it writes
// what fits and then fails (EFBIG, SIGXFSZ ignored), as on a disk that fills up.
class FileSizeLimit
{
public:
    explicit FileSizeLimit (rlim_t bytes)
    {
        getrlimit (RLIMIT_FSIZE, &before);
        // Only the soft limit is lowered. The hard limit stays as it was, because a process
        // without privileges could not raise it again afterwards.
        const rlimit limited { bytes, before.rlim_max };
        setrlimit (RLIMIT_FSIZE, &limited);
        // The default action of SIGXFSZ ends the process. With the signal ignored, the write
        // returns an error that the library can handle.
        std::signal (SIGXFSZ, SIG_IGN);
    }

    // The limit is lifted before the signal gets its default action back, so no write can meet the
    // low limit while the signal would still kill the test run.
    ~FileSizeLimit()
    {
        setrlimit (RLIMIT_FSIZE, &before);
        std::signal (SIGXFSZ, SIG_DFL);
    }

private:
    // The limits found at construction, needed for the hard value there and for putting everything
    // back at the end.
    rlimit before {};

    // A copy would restore the limit when it is destroyed, while the first object is still meant
    // to hold it down.
    JUCE_DECLARE_NON_COPYABLE (FileSizeLimit)
};

class TelkPresetsTest : public PresetLibraryFixture
{
protected:
    // Takes the name without its extension, as loadPreset does. A slash in the name leads into a
    // subfolder: "a/b" becomes User/a/b.tkp.
    juce::File userFile (const juce::String& name) const { return root.getChildFile ("User").getChildFile (name + ".tkp"); }
};
} // namespace

TEST_F (TelkPresetsTest, FirstRunInstallsTheFactoryGroupsAndAnEmptyUserGroup)
{
    auto library = makeLibrary();

    EXPECT_EQ (namesIn (root, juce::File::findFilesAndDirectories), juce::StringArray ({ "Factory", "SyncBPM", "User" }));
    EXPECT_EQ (namesIn (root.getChildFile ("Factory"), juce::File::findFilesAndDirectories).size(), 5);
    EXPECT_EQ (namesIn (root.getChildFile ("SyncBPM"), juce::File::findFilesAndDirectories).size(), 18);
    EXPECT_TRUE (namesIn (root.getChildFile ("User"), juce::File::findFilesAndDirectories).isEmpty());
    // The folder around the library holds nothing else, so a normal first start moves nothing
    // aside and leaves no temporary files there.
    EXPECT_EQ (namesIn (parent, juce::File::findFilesAndDirectories), juce::StringArray ({ "Presets" }));

    EXPECT_EQ (library->getCurrentPresetGroupName(), "Factory");
    EXPECT_EQ (library->getCurrentPresetName(), "Ruvadoduded");
    EXPECT_EQ (library->getDefaultValueForParam (morvetta::ids::preDelay), "31.00");
    // The id is found whatever its case, and an unknown id gives an empty string, not an error.
    EXPECT_EQ (library->getDefaultValueForParam ("ALGORITHM"), "Clean Rand");
    EXPECT_EQ (library->getDefaultValueForParam ("nothing"), "");
    EXPECT_TRUE (messages.warnings.empty());
}

TEST_F (TelkPresetsTest, ConstructionLeavesTheParametersAlone)
{
    // 0.9 shows as 90.00, while the default preset has 32.00 for mix. Had construction applied the
    // preset it reads, the text would have changed.
    processor.getParameterSet().mix->setValueNotifyingHost (0.9f);
    auto library = makeLibrary();
    EXPECT_EQ (text (morvetta::ids::mix), "90.00");
}

TEST_F (TelkPresetsTest, AUsersEditedOrDeletedFactoryFileSurvivesANewInstance)
{
    // Nobody keeps the returned library; the call is made for the files it installs. The second
    // call below then plays the next start of the plug-in.
    makeLibrary();
    const auto grotto = root.getChildFile ("Factory/Grotto.tkp");
    // This text is no cut-off beginning of the factory file, so it counts as the user's edit. An
    // empty or shortened file is treated differently and gets written again.
    writeText (grotto, "edited by the user");
    root.getChildFile ("Factory/Mannequin.tkp").deleteFile();

    makeLibrary();

    EXPECT_EQ (grotto.loadFileAsString(), "edited by the user");
    EXPECT_FALSE (root.getChildFile ("Factory/Mannequin.tkp").exists());
}

TEST_F (TelkPresetsTest, AFileStandingAtTheRootIsMovedAsideAndAFreshLibraryInstalled)
{
    writeText (root, "not a folder");
    // Taken before the move, as the lower bound for the time written into the name of the file
    // moved aside.
    const auto before = juce::Time::currentTimeMillis();

    auto library = makeLibrary();

    ASSERT_TRUE (root.isDirectory());
    EXPECT_TRUE (root.getChildFile ("Factory/Ruvadoduded.tkp").existsAsFile());

    const auto movedAside = parent.findChildFiles (juce::File::findFiles, false, "Presets*.old");
    ASSERT_EQ (movedAside.size(), 1);
    EXPECT_EQ (movedAside[0].loadFileAsString(), "not a folder");
    // The name has the form "Presets", a number, ".old". Everything after "Presets" is kept, and
    // getLargeIntValue stops at the first character that is no digit, so the ending does no harm.
    EXPECT_GE (movedAside[0].getFileName().fromFirstOccurrenceOf ("Presets", false, false).getLargeIntValue(), before);
}

TEST_F (TelkPresetsTest, AMissingDefaultPresetIsReportedAndConstructionGoesOn)
{
    // An empty string stands for a deleted file. The others are a preset without values, a text
    // that breaks off and well-formed XML that is no preset.
    for (const auto* content : { "", "<TelkMorvettaV1c/>", "<TelkMorvettaV1c><paramValues", "<Garbage><x/></Garbage>" })
    {
        // Installs a complete library again in each round, since the last line of the loop deletes
        // the whole root.
        makeLibrary();
        const auto defaultFile = root.getChildFile ("Factory/Ruvadoduded.tkp");
        if (*content == 0)
            defaultFile.deleteFile();
        else
            writeText (defaultFile, content);

        messages.warnings.clear();
        auto library = makeLibrary();

        ASSERT_EQ (messages.warnings.size(), 1u) << content;
        EXPECT_EQ (messages.warnings[0],
                   defaultPresetFail);
        // The default's name stays current although nothing could be read from it, and so the
        // lookup of its values gives an empty text.
        EXPECT_EQ (library->getCurrentPresetName(), "Ruvadoduded");
        EXPECT_EQ (library->getDefaultValueForParam (morvetta::ids::mix), "");
        root.deleteRecursively();
    }
}

// The factory files as the archive has them and as the library holds them: the same
// bytes, or none.
class FactoryFilesTest : public TelkPresetsTest
{
protected:
    // What the library holds at each factory file's place: the archive's bytes, "missing"
    // or what differs.
    std::map<juce::String, juce::String> installed() const
    {
        std::map<juce::String, juce::String> files;
        for (const auto& [path, bytes] : factoryArchiveFiles())
        {
            // Declared inside the loop so that it starts empty for each path: when a read fails
            // and yields nothing, the file is reported as "empty" and not with the bytes of the
            // one before.
            juce::MemoryBlock there;
            const auto file = root.getChildFile (path);
            // A folder standing at the path counts as missing too.
            if (! file.existsAsFile())
                files[path] = "missing";
            else if (file.loadFileAsData (there) && there == bytes)
                files[path] = "whole";
            else
                files[path] = there.getSize() == 0 ? "empty" : "cut or changed";
        }
        return files;
    }

    // The factory files that are there but not whole, which nothing loads.
    juce::StringArray broken() const
    {
        juce::StringArray paths;
        // A missing file is not broken, because the next start can simply install it. A cut one
        // would be there and still not load.
        for (const auto& [path, state] : installed())
            if (state != "whole" && state != "missing")
                paths.add (path + ": " + state);
        return paths;
    }

    // The expected map for a comparison with installed(). Comparing whole maps checks all the
    // files in one line, and a failure prints the paths that differ.
    std::map<juce::String, juce::String> everyFile (const juce::String& state) const
    {
        std::map<juce::String, juce::String> files;
        for (const auto& entry : factoryArchiveFiles())
            files[entry.first] = state;
        return files;
    }

    // Keeps the first bytes of an installed file, as a write that broke off would have. keptBytes
    // must not exceed the size of the file, since that many bytes are taken from the buffer read
    // here.
    void cut (const juce::String& path, size_t keptBytes) const
    {
        const auto file = root.getChildFile (path);
        juce::MemoryBlock bytes;
        ASSERT_TRUE (file.loadFileAsData (bytes));
        juce::FileOutputStream out (file);
        // A JUCE output stream opens an existing file at its end. Without going back to 0 and
        // truncating, the bytes would be added to the full file instead of replacing it.
        ASSERT_TRUE (out.openedOk() && out.setPosition (0) && out.truncate().wasOk());
        ASSERT_TRUE (out.write (bytes.getData(), keptBytes));
    }
};

// On a disk that filled up, the first start left factory files empty (the default preset
// among them) and said to delete the whole library, with the user's presets.
TEST_F (FactoryFilesTest, AFirstStartOnAFullDiskSaysTheFactoryPresetsComeBackAndTheyDo)
{
    // With 0 or 1500 bytes the default preset does not get written, with 9000 it does while other
    // files still find no room. That gives starts with and without the warning.
    for (const size_t room : { size_t { 0 }, size_t { 1500 }, size_t { 9000 } })
    {
        SCOPED_TRACE (juce::String (room) + " bytes of room");
        messages.warnings.clear();
        FillingDisk disk (room);
        makeLibrary ("Ruvadoduded", disk);

        auto states = installed();
        EXPECT_EQ (broken().joinIntoString ("; "), "");
        // Proves that the room really was too small; otherwise the second start would have nothing
        // to repair and the test would pass for nothing.
        EXPECT_NE (states, everyFile ("whole"));
        const auto defaultMissing = states["Factory/Ruvadoduded.tkp"] == "missing";
        EXPECT_EQ (defaultMissing, room < 2000);
        // The warning belongs to the default preset alone. Other factory files that are missing,
        // as with 9000 bytes, are not mentioned.
        EXPECT_EQ (messages.warnings, defaultMissing ? std::vector<PresetMessageRecorder::Message> { defaultPresetFail } : std::vector<PresetMessageRecorder::Message>());

        messages.warnings.clear();
        // No FillingDisk is passed this time, so the start has the room to write what was missing.
        auto library = makeLibrary();

        EXPECT_EQ (installed(), everyFile ("whole"));
        EXPECT_TRUE (messages.warnings.empty());
        EXPECT_EQ (library->getDefaultValueForParam (morvetta::ids::mix), "32.00");
        root.deleteRecursively();
    }
}

// The same with a real limit of the system, which cuts each file at so many bytes.
TEST_F (FactoryFilesTest, AFileSizeLimitAtTheFirstStartLeavesNoFactoryFileCut)
{
    // The default preset needs 737 bytes, so it is missing at 0 and 100 and whole at 740. Other
    // files may still be over that last limit, and they too must be left out entirely rather than
    // cut.
    for (const rlim_t limit : { rlim_t { 0 }, rlim_t { 100 }, rlim_t { 740 } })
    {
        SCOPED_TRACE (juce::String (static_cast<juce::int64> (limit)) + " bytes a file");
        {
            // The limit lasts for this block only. It applies to the whole process, so the checks
            // and the second start below have to run after it is lifted.
            const FileSizeLimit limited (limit);
            makeLibrary();
        }

        EXPECT_EQ (broken().joinIntoString ("; "), "");
        EXPECT_EQ (installed()["Factory/Ruvadoduded.tkp"], limit < 737 ? "missing" : "whole");

        messages.warnings.clear();
        makeLibrary();

        EXPECT_EQ (installed(), everyFile ("whole"));
        EXPECT_TRUE (messages.warnings.empty());
        root.deleteRecursively();
    }
}

TEST_F (FactoryFilesTest, FactoryFilesLeftEmptyOrCutShortAreWrittenAgainAtTheNextStart)
{
    makeLibrary();
    // Three lengths of remainder: nothing, a part and a single byte. The default preset is one of
    // them, and the absence of a warning afterwards shows that it was repaired before it was read.
    cut ("Factory/Ruvadoduded.tkp", 0);
    cut ("Factory/Grotto.tkp", 300);
    cut ("SyncBPM/Machina 120bpm.tkp", 1);
    messages.warnings.clear();

    auto library = makeLibrary();

    EXPECT_EQ (installed(), everyFile ("whole"));
    EXPECT_TRUE (messages.warnings.empty());
    EXPECT_EQ (library->getDefaultValueForParam (morvetta::ids::mix), "32.00");
}

// The message says that the factory presets come back at the next start: they do, and
// what the user had in the default preset's place is kept beside it.
TEST_F (FactoryFilesTest, ADefaultPresetThatCannotBeReadIsRestoredAtTheNextStart)
{
    // The rows cover both ways in which the default can be unusable: the file is gone, or it is
    // there with content that gives no preset.
    const struct
    {
        const char* what;
        const char* content; // nullptr: deleted
    } table[] = {
        { "deleted", nullptr },
        { "current version without values", "<TelkMorvettaV1c/>" },
        { "not well-formed", "<TelkMorvettaV1c><paramValues" },
        { "no preset", "<Garbage><x/></Garbage>" },
    };

    for (const auto& row : table)
    {
        SCOPED_TRACE (row.what);
        // A round takes three starts: this one installs, the second finds the default unreadable
        // and says so, and the third restores the files without a message.
        makeLibrary();
        const auto defaultFile = root.getChildFile ("Factory/Ruvadoduded.tkp");
        if (row.content == nullptr)
            ASSERT_TRUE (defaultFile.deleteFile());
        else
            writeText (defaultFile, row.content);
        // A deleted factory file normally stays deleted. Here it has to come back, which shows
        // that the restore covers the whole factory set and not just the default preset.
        ASSERT_TRUE (root.getChildFile ("SyncBPM/Isomorph 80bpm.tkp").deleteFile());

        messages.warnings.clear();
        makeLibrary();
        EXPECT_EQ (messages.warnings, std::vector<PresetMessageRecorder::Message> { defaultPresetFail });

        messages.warnings.clear();
        auto library = makeLibrary();

        EXPECT_TRUE (messages.warnings.empty());
        EXPECT_EQ (installed(), everyFile ("whole"));
        EXPECT_EQ (library->getDefaultValueForParam (morvetta::ids::mix), "32.00");
        // What stood in the default's place is renamed by adding ".old", which also keeps it out
        // of the preset list. In the deleted row there was nothing to keep, so no such file may
        // appear.
        const auto keptAside = defaultFile.getSiblingFile ("Ruvadoduded.tkp.old");
        EXPECT_EQ (keptAside.existsAsFile() ? keptAside.loadFileAsString() : juce::String ("nothing"), row.content != nullptr ? row.content : "nothing");
        root.deleteRecursively();
    }
}

TEST_F (TelkPresetsTest, AnEmptyDefaultNameReadsNothing)
{
    // With an empty name there is no default to read, and that is no failure: unlike a missing
    // default file it gives no warning.
    auto library = makeLibrary ({});
    EXPECT_TRUE (messages.warnings.empty());
    EXPECT_EQ (library->getCurrentPresetName(), "");
    EXPECT_EQ (library->getDefaultValueForParam (morvetta::ids::mix), "");
}

TEST_F (TelkPresetsTest, TheScanListsUserLastAndCreatesItWhenMissing)
{
    auto library = makeLibrary();
    EXPECT_EQ (library->scanAvailableGroups().size(), 3);
    EXPECT_EQ (library->scanAvailableGroups()[2], "User");
    EXPECT_TRUE (library->scanAvailableGroups().contains ("Factory"));
    EXPECT_TRUE (library->scanAvailableGroups().contains ("SyncBPM"));

    // Deleting the group while the library lives shows that the scan itself puts it back, without
    // a new start.
    root.getChildFile ("User").deleteRecursively();
    root.getChildFile (".hidden group").createDirectory();
    writeText (root.getChildFile ("a file.tkp"), "x");

    const auto groups = library->scanAvailableGroups();
    // Factory, SyncBPM, the hidden group and User make four. The loose file in the root is not a
    // group.
    EXPECT_EQ (groups.size(), 4);
    EXPECT_EQ (groups[3], "User");
    EXPECT_TRUE (groups.contains (".hidden group"));
    EXPECT_TRUE (root.getChildFile ("User").isDirectory());
}

// The file system lists in an order of its own, on Linux by hash, which differs from one
// machine to the next; the library lists by name.
TEST_F (TelkPresetsTest, GroupsAndPresetsAreListedByName)
{
    auto library = makeLibrary();
    // The names mix upper and lower case and include 9 and 10, which sort the wrong way round when
    // compared character by character.
    for (const auto* group : { "zeta", "Beta 10", "alpha", "beta 9", "Factory Copies" })
        root.getChildFile (group).createDirectory();

    // The factory groups come first and User last, whatever their letters. Between them the order
    // ignores case and compares numbers by value, so "beta 9" stands before "Beta 10", and
    // "Factory Copies" is sorted like any user's group.
    EXPECT_EQ (library->scanAvailableGroups(), juce::StringArray ({ "Factory", "SyncBPM", "alpha", "beta 9", "Beta 10", "Factory Copies", "zeta", "User" }));

    juce::String syncBpm ("SyncBPM");
    EXPECT_EQ (library->getPresetsForGroup (syncBpm),
               juce::StringArray ({ "Isomorph 80bpm", "Isomorph 90bpm", "Isomorph 100bpm", "Isomorph 110bpm", "Isomorph 120bpm", "Isomorph 130bpm", "Isomorph 140bpm", "Isomorph 150bpm", "Isomorph 160bpm", "Machina 80bpm", "Machina 90bpm", "Machina 100bpm", "Machina 110bpm", "Machina 120bpm", "Machina 130bpm", "Machina 140bpm", "Machina 150bpm", "Machina 160bpm" }));

    // A name without a dot gets the extension added. The two spellings of "Take 9" are separate
    // files where the file system tells case apart, and the list then shows the name twice.
    for (const auto* name : { "take 10", "Take 9.tkp", "Take 9.TKP", "ambient" })
        writeText (root.getChildFile ("User").getChildFile (juce::String (name).containsChar ('.') ? name : juce::String (name) + ".tkp"), "x");
    juce::String user ("User");
    EXPECT_EQ (library->getPresetsForGroup (user), juce::StringArray ({ "ambient", "Take 9", "Take 9", "take 10" }));
}

TEST_F (TelkPresetsTest, FurtherUserFoldersAreMovedAsideWithEveryFile)
{
    auto library = makeLibrary();
    // Three folders that differ in case alone, with a nested file in one of them, so a move that
    // took just the top level would lose "4".
    writeText (userFile ("mine"), "1");
    writeText (root.getChildFile ("user/lower.tkp"), "2");
    writeText (root.getChildFile ("USER/upper.tkp"), "3");
    writeText (root.getChildFile ("USER/nested/deep.tkp"), "4");

    // The scan does the moving. It keeps the folder spelled exactly "User" and leaves its content
    // alone.
    const auto groups = library->scanAvailableGroups();

    EXPECT_EQ (groups, juce::StringArray ({ "Factory", "SyncBPM", "User" }));
    EXPECT_EQ (namesIn (root, juce::File::findDirectories), juce::StringArray ({ "Factory", "SyncBPM", "User" }));
    EXPECT_EQ (userFile ("mine").loadFileAsString(), "1");

    const auto aside = parent.findChildFiles (juce::File::findDirectories, false, "Presets*OtherUserFolder*");
    // One folder for each of the two other spellings. They land beside the library and not in it,
    // or the next scan would list them as groups.
    ASSERT_EQ (aside.size(), 2);
    juce::StringArray keptFiles;
    for (const auto& folder : aside)
        for (const auto& file : folder.findChildFiles (juce::File::findFiles, true))
            keptFiles.add (file.getFileName() + "=" + file.loadFileAsString());
    // The order in which the files are found is not fixed, so they are sorted before the
    // comparison.
    keptFiles.sort (false);
    EXPECT_EQ (keptFiles, juce::StringArray ({ "deep.tkp=4", "lower.tkp=2", "upper.tkp=3" }));
}

TEST_F (TelkPresetsTest, AUserFolderSpelledOtherwiseBecomesTheUserFolder)
{
    auto library = makeLibrary();
    // With no exact "User" left, the folder "user" is not one too many: it takes the place of the
    // missing group, and its presets stay in use.
    root.getChildFile ("User").deleteRecursively();
    writeText (root.getChildFile ("user/lower.tkp"), "2");

    EXPECT_EQ (library->scanAvailableGroups().getReference (2), "User");
    EXPECT_EQ (userFile ("lower").loadFileAsString(), "2");
    EXPECT_EQ (library->getPresetsForGroup (library->scanAvailableGroups().getReference (2)), juce::StringArray ({ "lower" }));
}

TEST_F (TelkPresetsTest, AGroupListsOnlyItsPresetFiles)
{
    auto library = makeLibrary();
    writeText (userFile ("one"), "x");
    writeText (root.getChildFile ("User/notes.txt"), "x");
    writeText (root.getChildFile ("User/.hidden.tkp"), "x");
    root.getChildFile ("User/folder.tkp").createDirectory();

    // The last two spellings point at the real User folder, yet they give an empty list. A group
    // is a plain name below the root and never a path.
    juce::String user ("User"), missing ("Nowhere"), outside ("../Presets/User"), absolute (root.getChildFile ("User").getFullPathName());
    auto names = library->getPresetsForGroup (user);
    names.sort (false);

    EXPECT_EQ (names, juce::StringArray ({ ".hidden", "one" }));
    EXPECT_TRUE (library->getPresetsForGroup (missing).isEmpty());
    EXPECT_TRUE (library->getPresetsForGroup (outside).isEmpty());
    EXPECT_TRUE (library->getPresetsForGroup (absolute).isEmpty());
}

// On a file system that tells case apart, and where a backslash is an ordinary
// character, whatever a group lists must load; what the guard refuses is not listed.
TEST_F (TelkPresetsTest, EveryListedPresetLoadsAndNoRefusedNameIsListed)
{
    auto library = makeLibrary();
    // The value 99.00 marks the files that must never be listed. Without ".tkp" their names are
    // empty, "." and "..", so "...tkp" would give a preset called "..", which as a path means the
    // parent folder.
    const std::pair<const char*, const char*> files[] {
        { "UPPER.TKP", "11.00" },
        { "Mixed.Tkp", "12.00" },
        { "back\\slash.tkp", "13.00" },
        { "plain.tkp", "14.00" },
        { ".tkp", "99.00" },
        { "..tkp", "99.00" },
        { "...tkp", "99.00" }
    };
    for (const auto& [file, mix] : files)
        writeText (root.getChildFile ("User").getChildFile (file), R"(<TelkMorvettaV1c><paramValues mix=")" + juce::String (mix) + R"("/></TelkMorvettaV1c>)");

    juce::String user ("User");
    auto names = library->getPresetsForGroup (user);
    names.sort (false);
    // This sort tells case apart and puts capitals before small letters, which is why "UPPER"
    // comes before "back\slash".
    ASSERT_EQ (names, juce::StringArray ({ "Mixed", "UPPER", "back\\slash", "plain" }));

    for (int i = 0; i < names.size(); ++i)
    {
        library->loadPreset ("User", names[i]);
        EXPECT_TRUE (messages.warnings.empty()) << names[i];
        EXPECT_EQ (library->getCurrentPresetName(), names[i]);
        // Catches a load that reports success but reads one of the refused files.
        EXPECT_NE (text ("mix"), "99.00") << names[i];
    }

    // The name must match as listed; only the extension goes by any case.
    library->loadPreset ("User", "upper");
    EXPECT_EQ (messages.warnings, std::vector<PresetMessageRecorder::Message> { presetLoadFail });
}

TEST_F (TelkPresetsTest, LoadingAPresetAppliesItAndMakesItCurrent)
{
    auto library = makeLibrary();
    writeText (userFile ("partial"), R"(<TelkMorvettaV1c><paramValues algorithm="No Such Algorithm" preDelay="250.00" extra="kept"/></TelkMorvettaV1c>)");
    // Both parameters are moved away from their defaults first. Otherwise 32.00 and "Clean Rand"
    // below could simply be values that the load never touched.
    processor.getParameterSet().mix->setValueNotifyingHost (1.0f);
    processor.getParameterSet().algorithm->setValueNotifyingHost (1.0f);

    library->loadPreset ("User", "partial");

    // A name the choice does not know is at its default, and the load says so.
    EXPECT_EQ (messages.warnings, std::vector<PresetMessageRecorder::Message> { partialLoadFail });
    EXPECT_EQ (text (morvetta::ids::preDelay), "250.00");
    EXPECT_EQ (text (morvetta::ids::mix), "32.00");
    EXPECT_EQ (text (morvetta::ids::algorithm), "Clean Rand");
    EXPECT_EQ (library->getCurrentPresetGroupName(), "User");
    EXPECT_EQ (library->getCurrentPresetName(), "partial");
    EXPECT_EQ (library->getDefaultValueForParam (morvetta::ids::preDelay), "250.00");
    // The lookup gives what the preset itself holds. Mix is not in the file, so the text is empty
    // although the parameter stands at 32.00.
    EXPECT_EQ (library->getDefaultValueForParam (morvetta::ids::mix), "");
}

// Presets were all written before sync and freeze: loading one, a factory preset of an
// older version or a user preset of today's version, unfreezes and unsyncs.
TEST_F (TelkPresetsTest, LoadingAPresetOfTheSeventeenParametersTurnsSyncAndFreezeOff)
{
    auto library = makeLibrary();
    writeText (userFile ("older"), R"(<TelkMorvettaV1c><paramValues mix="50.00"/></TelkMorvettaV1c>)");
    auto& parameters = processor.getParameterSet();

    for (const auto& [group, name] : { std::pair ("Factory", "Grotto"), std::pair ("SyncBPM", "Machina 120bpm"), std::pair ("User", "older") })
    {
        // Switched on again in each round, because the load before has just switched both off.
        parameters.fixSync->setValueNotifyingHost (1.0f);
        parameters.freeze->setValueNotifyingHost (1.0f);
        juce::String groupName (group), presetName (name);

        library->loadPreset (groupName, presetName);

        EXPECT_EQ (library->getCurrentPresetName(), presetName);
        EXPECT_EQ (text (morvetta::ids::fixSync), "Off") << presetName;
        EXPECT_EQ (text (morvetta::ids::freeze), "Off") << presetName;
    }
    EXPECT_TRUE (messages.warnings.empty());
}

// JUCE makes a string of every name it lists, and an overlong form in a name overflowed
// the heap there: such names never reach it, and everything else is listed as before.
TEST_F (TelkPresetsTest, NamesThatAreNotUtf8AreLeftOutOfTheLists)
{
    auto library = makeLibrary();
    const auto preset = R"(<TelkMorvettaV1c><paramValues mix="41.00"/></TelkMorvettaV1c>)";
    writeText (userFile ("kept"), preset);
    writeText (root.getChildFile ("Good/one.tkp"), preset);

    // Goes through mkdir and fopen so that the bytes reach the file system exactly as given,
    // without becoming a JUCE string on the way.
    const auto makeRaw = [this, preset] (const std::string& relative, bool folder)
    {
        const auto path = root.getFullPathName().toStdString() + "/" + relative;
        if (folder)
        {
            EXPECT_EQ (::mkdir (path.c_str(), 0755), 0);
            return;
        }
        auto* file = std::fopen (path.c_str(), "w");
        ASSERT_NE (file, nullptr);
        std::fputs (preset, file);
        std::fclose (file);
    };
    // The bad bytes make up a whole name, follow a valid letter or end the name, so a check of the
    // first character alone would not be enough.
    for (const auto* name : { "User/\xc1\x86.tkp", "User/x\xed\xa0\x80.tkp", "Good/cut\xe2\x82.tkp" })
        makeRaw (name, false);
    for (const auto* name : { "\xc1\x86group", "\xf4\x90\x80\x80" })
        makeRaw (name, true);

    auto groups = library->scanAvailableGroups();
    groups.sort (false);
    EXPECT_EQ (groups, juce::StringArray ({ "Factory", "Good", "SyncBPM", "User" }));

    juce::String user ("User"), good ("Good");
    // The good preset beside the bad names is still listed, so one bad name does not cost the user
    // the rest of the group.
    EXPECT_EQ (library->getPresetsForGroup (user), juce::StringArray ({ "kept" }));
    EXPECT_EQ (library->getPresetsForGroup (good), juce::StringArray ({ "one" }));

    library->loadPreset ("Good", "one");
    EXPECT_TRUE (messages.warnings.empty());
    EXPECT_EQ (text (morvetta::ids::mix), "41.00");
}

// JUCE reads a child name that starts with '~' as a home folder, or as a path from the
// working directory when it names no user; a group or preset of such a name is an
// ordinary one here.
TEST_F (TelkPresetsTest, NamesThatStartWithATildeStayInsideTheLibrary)
{
    auto library = makeLibrary();
    writeText (root.getChildFile ("Good/placeholder.tkp"), "x");
    // The paths are joined as text because getChildFile would give the leading '~' its special
    // meaning and the test would write somewhere else.
    const auto tildeGroup = root.getFullPathName() + "/~root";
    const auto tildePreset = tildeGroup + "/~x.tkp";
    ASSERT_TRUE (juce::File (tildeGroup).createDirectory());
    ASSERT_TRUE (juce::File (tildePreset).replaceWithText (R"(<TelkMorvettaV1c><paramValues mix="43.00"/></TelkMorvettaV1c>)"));

    juce::String group ("~root");
    EXPECT_EQ (library->getPresetsForGroup (group), juce::StringArray ({ "~x" }));
    library->loadPreset ("~root", "~x");
    EXPECT_TRUE (messages.warnings.empty());
    EXPECT_EQ (text (morvetta::ids::mix), "43.00");

    // Saving has to treat such names as plainly as loading does, including one that is nothing but
    // the '~'.
    for (const auto* name : { "~", "~nobody-here", "~root" })
    {
        library->savePreset (name, nullptr);
        EXPECT_TRUE (juce::File (root.getFullPathName() + "/User/" + name + ".tkp").existsAsFile()) << name;
    }

    // A path read from a home or working folder could have left files outside, so the surroundings
    // are checked as well.
    EXPECT_EQ (namesIn (parent, juce::File::findFilesAndDirectories), juce::StringArray ({ "Presets" }));
}

TEST_F (TelkPresetsTest, APresetThatCannotBeLoadedIsReportedAndChangesNothing)
{
    struct Case
    {
        const char* group;
        const char* name;
    };

    auto library = makeLibrary();
    writeText (userFile ("broken"), "<TelkMorvettaV1c><paramValues mix=");
    writeText (userFile ("empty"), "<TelkMorvettaV1c><other mix=\"1.00\"/></TelkMorvettaV1c>");
    root.getChildFile ("User/folder.tkp").createDirectory();
    // This one would load if a path reached it. Its 99.00 would then replace the 32.00 that the
    // loop expects, so an escape from the library cannot pass unseen.
    writeText (parent.getChildFile ("outside.tkp"), R"(<TelkMorvettaV1c><paramValues mix="99.00"/></TelkMorvettaV1c>)");
    // Lies inside the User folder and is a complete preset, but in a subfolder. The name "a/b"
    // must be refused all the same.
    writeText (userFile ("a/b"), R"(<TelkMorvettaV1c><paramValues mix="99.00"/></TelkMorvettaV1c>)");
    // Well-formed, but no preset of any version.
    writeText (userFile ("garbage"), "<Garbage><x/></Garbage>");
    writeText (userFile ("future"), R"(<TelkMorvettaV9 mix="0.9"/>)");
    // Not UTF-8: JUCE's parser used to loop forever over the lone lead byte.
    const char notUtf8[] = "<TelkMorvettaV1c>\r\n  <paramValues mix=\"99.00\"\r\n\xe4   <?xml version=\"1.0\"?>";
    // Written as raw bytes, so that no conversion repairs them, and without the zero that ends the
    // literal.
    userFile ("notUtf8").replaceWithData (notUtf8, sizeof (notUtf8) - 1);
    // Overlong forms: JUCE 7.0.5 copied them raw and then overflowed its own buffers.
    const char overlong[] = "\r\x6d\xc1\x86 \xc1\x86 \xc1\x86\xc1\x86\xc1\x86\xc1\x86\xc1\x86\xc1\x86";
    userFile ("overlong").replaceWithData (overlong, sizeof (overlong) - 1);
    juce::MemoryOutputStream manyOverlong;
    manyOverlong << " ";
    // Gives 40001 bytes with the leading space, far more than the short text above, in case the
    // length decides whether the parser gets into trouble.
    for (int i = 0; i < 20000; ++i)
        manyOverlong.write ("\xc1\x86", 2);
    userFile ("manyOverlong").replaceWithData (manyOverlong.getData(), manyOverlong.getDataSize());
    // A reference to a surrogate: saved again, the file would no longer load.
    writeText (userFile ("surrogate"), R"(<TelkMorvettaV1c><paramValues mix="99.00" note="&#xD800;"/></TelkMorvettaV1c>)");
    // Cut short inside a character reference: JUCE's parser read on past the text.
    writeText (userFile ("cutReference"), R"(<TelkMorvettaV1c><paramValues mix="99.00"/><x a="&#x1F)");
    // A processing instruction before text in an element: JUCE's parser never returned.
    writeText (userFile ("instruction"), "<?xml version=\"1.0\"?>\r\n<TelkMorvettaV1c>\r\n  <paramValues mix=\"99.00\"/> <?x?> text</TelkMorvettaV1c>");

    // From the User folder "../../outside" leads to the folder around the library, and so does the
    // group "..". Both name the loadable file placed there, so only the check of the names stands
    // in the way.
    for (const auto& c : { Case { "User", "missing" },
                           Case { "Nowhere", "Grotto" },
                           Case { "User", "broken" },
                           Case { "User", "empty" },
                           Case { "User", "garbage" },
                           Case { "User", "future" },
                           Case { "User", "folder" },
                           Case { "User", "../../outside" },
                           Case { "..", "outside" },
                           Case { "User", "a/b" },
                           Case { "User", "notUtf8" },
                           Case { "User", "instruction" },
                           Case { "User", "overlong" },
                           Case { "User", "manyOverlong" },
                           Case { "User", "surrogate" },
                           Case { "User", "cutReference" },
                           Case { "", "outside" } })
    {
        messages.warnings.clear();
        library->loadPreset (c.group, c.name);

        EXPECT_EQ (messages.warnings, std::vector<PresetMessageRecorder::Message> { presetLoadFail }) << c.group << "/" << c.name;
        EXPECT_EQ (text (morvetta::ids::mix), "32.00");
        // Since nothing changes, one library can serve all the cases: any leak from one of them
        // would show here or in the next.
        EXPECT_EQ (library->getCurrentPresetName(), "Ruvadoduded");
    }
}

// Each failed at once or crashed, hung or read for ever before: nothing is applied.
TEST_F (TelkPresetsTest, HostileOrEndlessFilesFailAtOnceAndChangeNothing)
{
    auto library = makeLibrary();
    // The documents carry 50.00 for mix. The parameter stands at 32.00, so a partly applied
    // document is visible.
    const auto values = StoredValueTexts::with (StoredValueTexts::olderDefaults, "mix", "50.00");
    juce::StringArray names;

    // The description serves as the file name too, so a failure names the document that caused it.
    for (const auto& document : HostileXml::documents (values, {}))
    {
        names.add (document.what);
        writeText (userFile (document.what), document.text);
    }

    // Opening a FIFO for reading waits until somebody writes to it, and nobody does here. Such a
    // file has to be refused without a plain blocking read.
    ASSERT_EQ (::mkfifo (userFile ("a FIFO").getFullPathName().toRawUTF8(), 0644), 0);
    // The zero device never reaches an end, so reading until the file is finished would not
    // return. The link gives it an ordinary preset name.
    ASSERT_TRUE (juce::File ("/dev/zero").createSymbolicLink (userFile ("a link to the zero device"), false));
    ASSERT_TRUE (root.createSymbolicLink (userFile ("a link to a folder"), false));
    names.addArray ({ "a FIFO", "a link to the zero device", "a link to a folder" });

    for (const auto& name : names)
    {
        messages.warnings.clear();
        library->loadPreset ("User", name);

        EXPECT_EQ (messages.warnings, std::vector<PresetMessageRecorder::Message> { presetLoadFail }) << name;
        EXPECT_EQ (text (morvetta::ids::mix), "32.00") << name;
        EXPECT_EQ (library->getCurrentPresetName(), "Ruvadoduded") << name;
    }
}

// The framework reads "0x32" as 0 and a name it does not know as the first choice.
TEST_F (TelkPresetsTest, UnreadableValuesLoadTheirDefaultsAndTheLoadSaysSo)
{
    // A row names a file's text, the preDelay it must give, one further parameter with its
    // expected text, and whether the load must speak. The good preDelay proves that the rest of a
    // damaged preset is still applied. In the V1a rows the numbers run from 0 to 1: 0.5 gives a
    // preDelay of 350.50 and "5E-1" a mix of 50.00.
    const struct
    {
        const char* text;
        const char* preDelay;
        const char* id;
        const char* loaded;
        bool partial;
    } table[] = {
        { R"(<TelkMorvettaV1c><paramValues preDelay="250.00" mix="0x32"/></TelkMorvettaV1c>)", "250.00", "mix", "32.00", true },
        { R"(<TelkMorvettaV1c><paramValues preDelay="250.00" mix="5O.00"/></TelkMorvettaV1c>)", "250.00", "mix", "32.00", true },
        { R"(<TelkMorvettaV1c><paramValues preDelay="250.00" mix=" 50.00"/></TelkMorvettaV1c>)", "250.00", "mix", "32.00", true },
        { R"(<TelkMorvettaV1c><paramValues preDelay="250.00" mix="inf"/></TelkMorvettaV1c>)", "250.00", "mix", "32.00", true },
        { R"(<TelkMorvettaV1c><paramValues preDelay="250.00" mix=""/></TelkMorvettaV1c>)", "250.00", "mix", "32.00", true },
        { R"(<TelkMorvettaV1c><paramValues preDelay="250.00" MIX="50.00x"/></TelkMorvettaV1c>)", "250.00", "mix", "32.00", true },
        { R"(<TelkMorvettaV1c><paramValues preDelay="250.00" algorithm="Smoth Rand"/></TelkMorvettaV1c>)", "250.00", "algorithm", "Clean Rand", true },
        { R"(<TelkMorvettaV1c><paramValues preDelay="250.00" algorithm="phasoid"/></TelkMorvettaV1c>)", "250.00", "algorithm", "Clean Rand", true },
        { R"(<TelkMorvettaV1c><paramValues preDelay="250.00" morphRate="4.0"/></TelkMorvettaV1c>)", "250.00", "morphRate", "3", true },
        { R"(<TelkMorvettaV1c><paramValues preDelay="250.00" freeze="ON"/></TelkMorvettaV1c>)", "250.00", "freeze", "Off", true },
        { R"(<TelkMorvettaV1a preDelay="0.5" mix="junk"/>)", "350.50", "mix", "32.00", true },
        { R"(<TelkMorvettaV1b preDelay="250.00" algorithm="Nope"/>)", "250.00", "algorithm", "Clean Rand", true },
        // Whole values load without a word, an exponent among them.
        { R"(<TelkMorvettaV1c><paramValues preDelay="250.00" mix="-0.5e2" algorithm="Phasoid" morphRate="+4"/></TelkMorvettaV1c>)", "250.00", "morphRate", "4", false },
        { R"(<TelkMorvettaV1c><paramValues preDelay="250.00" mix="50."/></TelkMorvettaV1c>)", "250.00", "mix", "50.00", false },
        { R"(<TelkMorvettaV1a preDelay="0.5" mix="5E-1"/>)", "350.50", "mix", "50.00", false },
        { R"(<TelkMorvettaV1b preDelay="250.00" algorithm="Flangoid"/>)", "250.00", "algorithm", "Flangoid", false },
    };

    auto library = makeLibrary();

    for (const auto& row : table)
    {
        SCOPED_TRACE (row.text);
        // Puts everything at the top of its range, so a default that shows afterwards must have
        // come from the load. Size reads 700.00 there, which is what the V1a rows expect to find
        // untouched.
        for (auto* parameter : processor.getParameters())
            parameter->setValueNotifyingHost (1.0f);
        writeText (userFile ("damaged"), row.text);
        messages.warnings.clear();

        library->loadPreset ("User", "damaged");

        EXPECT_EQ (text (row.id), row.loaded);
        EXPECT_EQ (text (morvetta::ids::preDelay), row.preDelay);
        // Absent, it is at its default, or in an older version's numbers where it was.
        EXPECT_EQ (text (morvetta::ids::size), juce::String (row.text).contains ("V1a") ? "700.00" : "414.00");
        EXPECT_EQ (library->getCurrentPresetName(), "damaged");
        EXPECT_EQ (messages.warnings, row.partial ? std::vector<PresetMessageRecorder::Message> { partialLoadFail } : std::vector<PresetMessageRecorder::Message> {});
        // An unreadable text is not kept as the preset's value: the lookup is empty in exactly the
        // rows that report a partial load.
        EXPECT_EQ (library->getDefaultValueForParam (row.id).isEmpty(), row.partial);
    }
}

TEST_F (TelkPresetsTest, LoadingALegacyPresetNeverChangesTheEditorSize)
{
    auto library = makeLibrary();
    // The older format carries the editor's size in the same element as the parameters, so a
    // careless conversion could pass it on. The width must stay at -1 and not become 900.
    writeText (userFile ("old"), R"(<TelkMorvettaV1b mix="10.00" uiWidth="900" uiHeight="900"/>)");

    library->loadPreset ("User", "old");

    EXPECT_EQ (text (morvetta::ids::mix), "10.00");
    // The file has no preDelay, so an older version of this kind also fills the gap with the
    // default.
    EXPECT_EQ (text (morvetta::ids::preDelay), "31.00");
    EXPECT_EQ (processor.getUiWidth(), -1);
}

TEST_F (TelkPresetsTest, SavingWritesTheCurrentTextsInTheWritersLayout)
{
    auto library = makeLibrary();
    library->savePreset ("Mine", nullptr);

    // The whole text is compared, so the line ends, the wrapping and the order of the attributes
    // are all part of the format. The 17 older parameters come first, then fixSync and freeze.
    const auto expected = juce::String ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                        "\r\n"
                                        "<TelkMorvettaV1c>\r\n"
                                        "  <paramValues algorithm=\"Clean Rand\" morphRate=\"3\" density=\"1.40\" preDelay=\"31.00\"\r\n"
                                        "               size=\"414.00\" amount=\"6.57\" xTalk=\"18.00\" lowCut=\"125\" highCut=\"2000\"\r\n"
                                        "               peakLimit=\"-0.20\" rmsLimit=\"-20.00\" fbEqFreq=\"150\" fbEqCut=\"-0.20\"\r\n"
                                        "               fbEqWidth=\"1.00\" mix=\"32.00\" threshold=\"-20.00\" release=\"106.26\"\r\n"
                                        "               fixSync=\"Off\" freeze=\"Off\"/>\r\n"
                                        "</TelkMorvettaV1c>\r\n");
    // Read as bytes, so that the "\r\n" line ends are compared as they stand in the file.
    juce::MemoryBlock written;
    userFile ("Mine").loadFileAsData (written);

    EXPECT_EQ (written.toString(), expected);
    EXPECT_EQ (library->getCurrentPresetGroupName(), "User");
    EXPECT_EQ (library->getCurrentPresetName(), "Mine");
    // The save goes through a partial file first, and none may remain once it is done.
    EXPECT_EQ (namesIn (root.getChildFile ("User"), juce::File::findFilesAndDirectories), juce::StringArray ({ "Mine.tkp" }));
}

TEST_F (TelkPresetsTest, SavedNamesAreMadeLegalAndNeverLeaveTheUserFolder)
{
    auto library = makeLibrary();

    // Characters that are not legal in a file name are dropped and the dots stay: "../../escape"
    // loses its two slashes and becomes "....escape", an ordinary name. The library must then use
    // the changed name as the current one.
    for (auto [name, saved] : { std::pair { "Slash/And?Question", "SlashAndQuestion" }, { "../../escape", "....escape" } })
    {
        library->savePreset (name, nullptr);
        EXPECT_TRUE (userFile (saved).existsAsFile()) << name;
        EXPECT_EQ (library->getCurrentPresetName(), saved);
    }

    EXPECT_EQ (namesIn (parent, juce::File::findFilesAndDirectories), juce::StringArray ({ "Presets" }));
}

TEST_F (TelkPresetsTest, OverwritingAsksFirstAndCancelKeepsEverything)
{
    auto library = makeLibrary();
    writeText (userFile ("Taken"), "original");
    // Gives the later save something to recognise: Grotto has 54.12 for preDelay, where the
    // default preset has 31.00.
    library->loadPreset ("Factory", "Grotto");

    {
        // While this recorder lives, it takes the questions in place of the fixture's own and
        // answers no. The block ends its life before the second save, so that question goes to the
        // fixture's recorder, which agrees and counts just one.
        PresetMessageRecorder refuses (false);
        library->savePreset ("Taken", nullptr);
        ASSERT_EQ (refuses.questions.size(), 1u);
        EXPECT_EQ (refuses.questions[0], (PresetMessageRecorder::Message { "File Already Exists", "That file already exists, are you sure? [Save/Cancel]" }));
    }

    // After a refusal neither the file nor the current preset may have changed.
    EXPECT_EQ (userFile ("Taken").loadFileAsString(), "original");
    EXPECT_EQ (library->getCurrentPresetName(), "Grotto");

    library->savePreset ("Taken", nullptr);
    EXPECT_EQ (messages.questions.size(), 1u);
    EXPECT_TRUE (userFile ("Taken").loadFileAsString().contains ("preDelay=\"54.12\""));
    EXPECT_EQ (library->getCurrentPresetName(), "Taken");
}

TEST_F (TelkPresetsTest, AFailedSaveLeavesTheExistingPresetWhole)
{
    auto library = makeLibrary();
    writeText (userFile ("Kept"), "original");
    // A folder where the save writes its partial file makes the write fail midway.
    const auto blocker = root.getChildFile ("User/.Kept.tkp.partial");
    // The folder inside makes the blocker non-empty, so an ordinary delete cannot clear it out of
    // the way.
    blocker.getChildFile ("inside").createDirectory();

    EXPECT_EQ (library->savePreset ("Kept", nullptr), TelkPresetUAccess::SaveOutcome::failed);

    EXPECT_EQ (userFile ("Kept").loadFileAsString(), "original");
    juce::String user ("User");
    // The blocker's name ends in ".partial", so it does not turn up as a preset.
    EXPECT_EQ (library->getPresetsForGroup (user), juce::StringArray ({ "Kept" }));
    EXPECT_EQ (library->getCurrentPresetName(), "Ruvadoduded");
    ASSERT_EQ (messages.warnings.size(), 1u);
    EXPECT_EQ (messages.warnings[0].title, "Save fail");
}

// Tests run as root, whom a read-only folder does not stop: a folder in the way does.
TEST_F (TelkPresetsTest, AFailedSaveSaysWhyAndKeepsTheCurrentPreset)
{
    auto library = makeLibrary();
    library->loadPreset ("Factory", "Grotto");
    // Here the obstacle stands at the final name, not at the partial file as in the test above.
    root.getChildFile ("User/Blocked.tkp").createDirectory();

    EXPECT_EQ (library->savePreset ("Blocked", nullptr), TelkPresetUAccess::SaveOutcome::failed);

    // The text names the file relative to the library and gives the system's own reason.
    EXPECT_EQ (messages.warnings, std::vector<PresetMessageRecorder::Message> ({ { "Save fail", "Could not save the preset. User/Blocked.tkp: Is a directory" } }));
    EXPECT_EQ (library->getCurrentPresetGroupName(), "Factory");
    EXPECT_EQ (library->getCurrentPresetName(), "Grotto");
    // A folder is no preset to overwrite, so the user is not asked before the failure.
    EXPECT_TRUE (messages.questions.empty());
    EXPECT_TRUE (root.getChildFile ("User/Blocked.tkp").isDirectory());
    // The failed attempt must not leave its partial file behind either.
    EXPECT_EQ (namesIn (root.getChildFile ("User"), juce::File::findFilesAndDirectories), juce::StringArray ({ "Blocked.tkp" }));
}

// A file name holds 255 bytes, and the save writes "." + name + ".tkp.partial" first.
TEST_F (TelkPresetsTest, LongNamesAreCutAtACharacterSoThatTheSaveSucceeds)
{
    struct Case
    {
        juce::String name;
        int savedCharacters;
    };
    // Goes through fromUTF8 because these characters take several bytes, which a JUCE string does
    // not accept from a plain literal.
    const auto repeated = [] (const char* utf8, int times)
    {
        juce::String text;
        for (int i = 0; i < times; ++i)
            text += juce::String::fromUTF8 (utf8);
        return text;
    };
    // The dot and ".tkp.partial" take 13 of the 255 bytes and leave 242 for the name. That holds
    // 121 characters of two bytes, 80 of three (240 bytes) or 60 of four (240 bytes). In the last
    // row 1 + 120 * 2 makes 241, and one more character would need 243.
    const Case cases[] {
        { repeated ("\xc3\xbc", 130), 121 }, // u with diaeresis, two bytes: 242 bytes fit
        { repeated ("\xe2\x82\xac", 100), 80 }, // the euro sign, three bytes
        { repeated ("\xf0\x9f\x8e\xb8", 100), 60 }, // a guitar, four bytes
        { repeated ("a", 300), 128 }, // the legal name's own limit
        { "a" + repeated ("\xc3\xbc", 127), 121 }, // 1 + 120 times 2 bytes, no half character
    };
    for (const auto& c : cases)
    {
        messages.warnings.clear();
        // A new library for each name, because the root is deleted at the end of the round.
        auto library = makeLibrary();

        EXPECT_EQ (library->savePreset (c.name, nullptr), TelkPresetUAccess::SaveOutcome::saved);

        const auto saved = library->getCurrentPresetName();
        EXPECT_TRUE (messages.warnings.empty()) << messages.warnings[0];
        EXPECT_EQ (saved.length(), c.savedCharacters);
        // The name is shortened at its end and otherwise unchanged, so the user still recognises
        // it.
        EXPECT_TRUE (c.name.startsWith (saved));
        EXPECT_LE (("." + saved + ".tkp.partial").getNumBytesAsUTF8(), 255u);
        EXPECT_TRUE (userFile (saved).existsAsFile());
        juce::String user ("User");
        EXPECT_TRUE (library->getPresetsForGroup (user).contains (saved));
        root.deleteRecursively();
    }
}

TEST_F (TelkPresetsTest, ExtraAttributesOfALoadedPresetAreSavedAgain)
{
    auto library = makeLibrary();
    // The unknown attribute stands before mix on purpose, so the test can tell whether the order
    // survives the save.
    writeText (userFile ("extra"), R"(<TelkMorvettaV1c><paramValues extra="kept" mix="50.00"/></TelkMorvettaV1c>)");

    library->loadPreset ("User", "extra");
    // 0.25 shows as 25.00. The saved file must hold this value and not the 50.00 that was loaded.
    processor.getParameterSet().mix->setValueNotifyingHost (0.25f);
    library->savePreset ("again", nullptr);

    const auto saved = juce::parseXML (userFile ("again"));
    ASSERT_NE (saved, nullptr);
    const auto* values = saved->getChildByName ("paramValues");
    ASSERT_NE (values, nullptr);
    // The attributes that were loaded keep their places, with mix updated where it stood.
    // Parameters that the file lacked are added after them, hence the count of all parameters plus
    // the one extra.
    EXPECT_EQ (values->getAttributeName (0), "extra");
    EXPECT_EQ (values->getAttributeName (1), morvetta::ids::mix);
    EXPECT_EQ (values->getStringAttribute (morvetta::ids::mix), "25.00");
    EXPECT_EQ (values->getNumAttributes(), morvetta::parameterCount + 1);
    // After a save the saved values become the defaults of the current preset.
    EXPECT_EQ (library->getDefaultValueForParam (morvetta::ids::mix), "25.00");
}

TEST_F (TelkPresetsTest, TheStaticCopiesKeepOrderAndReplaceInPlace)
{
    juce::XmlElement element ("paramValues");
    element.setAttribute ("b", "1");
    element.setAttribute ("a", "2");
    juce::StringPairArray values;
    // The key differs from the attribute "a" in case alone, which is what the two directions treat
    // differently.
    values.set ("A", "old");
    values.set ("c", "3");

    TelkPresetSystem::attributesToStringPairs (&element, values);
    // In the pairs "a" matches "A" ignoring case: the old key and its place stay and the value
    // becomes "2". "b" has no match and goes to the end.
    EXPECT_EQ (values.getAllKeys(), juce::StringArray ({ "A", "c", "b" }));
    EXPECT_EQ (values.getAllValues(), juce::StringArray ({ "2", "3", "1" }));

    TelkPresetSystem::stringPairsToAttributes (&element, values);
    // Attribute names tell case apart, so on the way back "A" does not replace "a" but is added
    // beside it. With "b" and "a" in front, "A" and "c" make four.
    EXPECT_EQ (element.getNumAttributes(), 4);
    EXPECT_EQ (element.getAttributeName (2), "A");
    EXPECT_EQ (element.getAttributeName (3), "c");
}

TEST_F (TelkPresetsTest, TheUIAccessIsTheLibraryItself)
{
    auto library = makeLibrary();
    // Both pointers are compared as the interface type, so the test holds wherever that base lies
    // within the object. Callers get no separate object to look after.
    EXPECT_EQ (library->getUIAccess(), static_cast<TelkPresetUAccess*> (library.get()));
}
