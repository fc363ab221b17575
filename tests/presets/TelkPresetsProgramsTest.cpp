/*
 * Checks how factory programs, which a host picks by index, stay in step with the presets loaded
 * from disk, saved by the user or restored from a host's state. A ProgramLibrary gives a test its
 * own processor over a temporary folder and counts the calls of onCurrentProgramChange. The tests
 * drive the preset system through its public calls, then read back parameter texts, the current
 * preset and the current program. Where steps stand in a table they share one library and run in
 * order, so the expected result of a step depends on the steps above it.
 */
#include "presets/TelkPresets.h"
#include "processor/MorvettaAudioProcessor.h"
#include "support/PresetMessageRecorder.h"
#include "support/TemporaryPresetFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace
{
// A library of its own in a processor, which counts the program changes it reports.
struct ProgramLibrary
{
    // Declared before the processor because members are built in this order: the folder must be
    // there when the processor takes its path, and it must outlive the processor at the end.
    TemporaryPresetFolder home;
    MorvettaAudioProcessor processor { home.presetRoot() };
    // Bound once, straight from the processor's pointer, so the processor has to be built first.
    TelkPresetSystem& presets { *processor.getPresetSystem() };
    int programChanges = 0;

    ProgramLibrary()
    {
        // The callback holds this object's address, so a ProgramLibrary must stay where it was
        // built. It is set after the processor is constructed, and anything reported during
        // construction is not counted.
        presets.onCurrentProgramChange = [this]
        { ++programChanges; };
    }

    // Looking the index up by name keeps the tests free of fixed positions in the program list.
    int program (const juce::String& group, const juce::String& preset) const { return presets.getFactoryPrograms().indexOf (group, preset); }
    juce::File file (const juce::String& path) const { return home.presetRoot().getChildFile (path); }

    // Reads a parameter as the text the processor gives for it. An id that is not in the list
    // gives an empty string, so a misspelt id fails a comparison with a value.
    juce::String text (const char* id)
    {
        juce::StringPairArray values;
        processor.retrieveAllParamValuesFromPlugin (values);
        return values[id];
    }

    // The blob a host would store. Comparing two of them byte for byte shows whether anything the
    // state holds has changed.
    juce::MemoryBlock state()
    {
        juce::MemoryBlock blob;
        presets.getStateInformatonForHost (blob);
        return blob;
    }

    void restore (const juce::MemoryBlock& blob) { presets.setStateInformationFromHost (blob.getData(), static_cast<int> (blob.getSize())); }
};
} // namespace

// A program is the factory preset as it was carried, whatever became of its file.
TEST (LibraryProgramsTest, AProgramLoadsTheCarriedValuesWhateverItsFileNowHolds)
{
    // Both values differ from those expected below, 99.00 against 54.12 and Phasoid against Smooth
    // Rand, so a load that read the file would show.
    const juce::String edited ("<TelkMorvettaV1c><paramValues preDelay=\"99.00\" algorithm=\"Phasoid\"/></TelkMorvettaV1c>");

    // A case pairs a change to the file with a check that the change is still there. The check
    // runs before the load, to prove the change took hold, and again after it, to prove the load
    // did not put the file back.
    const struct
    {
        const char* what;
        std::function<void (const juce::File&)> change;
        std::function<bool (const juce::File&)> kept;
    } cases[] = {
        { "edited", [&] (const juce::File& f)
          { f.replaceWithText (edited); },
          [&] (const juce::File& f)
          { return f.loadFileAsString() == edited; } },
        { "deleted", [] (const juce::File& f)
          { f.deleteFile(); },
          [] (const juce::File& f)
          { return ! f.exists(); } },
        { "a folder in its place", [] (const juce::File& f)
          { f.deleteFile();
              // The file has to go first, since a folder cannot be created where a file stands.
              f.createDirectory(); },
          [] (const juce::File& f)
          { return f.isDirectory(); } },
        { "its group deleted", [] (const juce::File& f)
          { f.getParentDirectory().deleteRecursively(); },
          [] (const juce::File& f)
          { return ! f.getParentDirectory().exists(); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        PresetMessageRecorder messages;
        ProgramLibrary library;
        const auto grotto = library.file ("Factory/Grotto.tkp");
        ASSERT_TRUE (grotto.existsAsFile());
        c.change (grotto);
        ASSERT_TRUE (c.kept (grotto));

        ASSERT_TRUE (library.presets.loadFactoryProgram (library.program ("Factory", "Grotto")));

        EXPECT_EQ (library.text ("preDelay"), "54.12");
        EXPECT_EQ (library.text ("algorithm"), "Smooth Rand");
        // The default texts must come from the program too, not just the parameter values.
        EXPECT_EQ (library.presets.getDefaultValueForParam ("preDelay"), "54.12");
        EXPECT_EQ (library.presets.getCurrentPresetGroupName(), "Factory");
        EXPECT_EQ (library.presets.getCurrentPresetName(), "Grotto");
        EXPECT_EQ (library.presets.getCurrentProgram(), library.program ("Factory", "Grotto"));
        // The user's change stays as it was.
        EXPECT_TRUE (c.kept (grotto));
        EXPECT_TRUE (messages.warnings.empty());
    }
}

// The older version of "Machina 120bpm" goes through the legacy mapper, as from its file.
TEST (LibraryProgramsTest, AProgramOfAnOlderVersionIsConvertedLikeItsFile)
{
    PresetMessageRecorder messages;
    ProgramLibrary library;

    ASSERT_TRUE (library.presets.loadFactoryProgram (library.program ("SyncBPM", "Machina 120bpm")));
    EXPECT_EQ (library.text ("preDelay"), "245.00");
    EXPECT_TRUE (messages.warnings.empty());
}

TEST (LibraryProgramsTest, AProgramOutOfRangeChangesNothing)
{
    PresetMessageRecorder messages;
    ProgramLibrary library;
    ASSERT_TRUE (library.presets.loadFactoryProgram (library.program ("Factory", "Luciferase")));
    // Moves mix off the preset's value, so a refused call that quietly loaded Luciferase again
    // would alter the state and be caught.
    library.processor.getParameterSet().mix->setValueNotifyingHost (0.9f);
    const auto before = library.state();

    // The library has 5 factory files under Factory and 18 under SyncBPM, so 23 is the first index
    // past the end. The other values cover the negative side and numbers far out of range.
    for (const int index : { -1, 23, 1000, std::numeric_limits<int>::min() })
    {
        EXPECT_FALSE (library.presets.loadFactoryProgram (index)) << index;
        EXPECT_EQ (library.state(), before) << index;
        EXPECT_EQ (library.presets.getCurrentProgram(), library.program ("Factory", "Luciferase")) << index;
    }

    EXPECT_TRUE (messages.warnings.empty());
}

// The host's current program is the current preset where that is a factory preset; a
// host has no program for any other, so the last one stays.
TEST (LibraryProgramsTest, TheCurrentProgramFollowsTheCurrentPreset)
{
    PresetMessageRecorder messages;
    ProgramLibrary library;
    auto& presets = library.presets;

    EXPECT_EQ (presets.getCurrentProgram(), library.program ("Factory", "Ruvadoduded"));

    presets.loadPreset ("Factory", "Luciferase");
    const auto atLuciferase = library.state();
    // From here the current preset is User/Mine while the program stays at Luciferase, and the
    // next blob records that situation.
    ASSERT_EQ (presets.savePreset ("Mine", nullptr), TelkPresetUAccess::SaveOutcome::saved);
    const auto atMine = library.state();

    // The steps build on one another: the user preset expects Machina 120bpm because the load from
    // the bar set it, and the state at Mine expects Luciferase because the restore before it did.
    // Reordering them changes the right answers.
    const struct
    {
        const char* what;
        std::function<void()> step;
        const char* group;
        const char* preset;
    } steps[] = {
        { "a load from the bar", [&]
          { presets.loadPreset ("SyncBPM", "Machina 120bpm"); },
          "SyncBPM",
          "Machina 120bpm" },
        { "a save", [&]
          { presets.savePreset ("Mine", nullptr); },
          "SyncBPM",
          "Machina 120bpm" },
        { "a user preset", [&]
          { presets.loadPreset ("User", "Mine"); },
          "SyncBPM",
          "Machina 120bpm" },
        { "a program", [&]
          { presets.loadFactoryProgram (library.program ("Factory", "Grotto")); },
          "Factory",
          "Grotto" },
        { "a load that fails", [&]
          { presets.loadPreset ("Factory", "Nothing Here"); },
          "Factory",
          "Grotto" },
        { "a host state at a factory preset", [&]
          { library.restore (atLuciferase); },
          "Factory",
          "Luciferase" },
        { "a host state at a user preset", [&]
          { library.restore (atMine); },
          "Factory",
          "Luciferase" },
        { "a user folder that looks like a factory group", [&]
          { library.file ("User/Grotto.tkp").replaceWithText (library.file ("Factory/Grotto.tkp").loadFileAsString());
              // The copy has the name and content of Factory/Grotto and differs in its group
              // alone, so matching by name would wrongly give Grotto.
              presets.loadPreset ("User", "Grotto"); },
          "Factory",
          "Luciferase" },
    };

    for (const auto& s : steps)
    {
        s.step();
        EXPECT_EQ (presets.getCurrentProgram(), library.program (s.group, s.preset)) << s.what;
    }

    // Only the failed load spoke.
    EXPECT_EQ (messages.warnings.size(), 1u);
}

// Only a load from the bar that lands on another program is news to the host; what the
// host chose or restored, it knows.
TEST (LibraryProgramsTest, ALoadThatMakesAnotherProgramCurrentIsReported)
{
    PresetMessageRecorder messages;
    ProgramLibrary library;
    auto& presets = library.presets;
    // The user preset has to exist before the steps load it, and saving it here keeps that out of
    // the counts.
    ASSERT_EQ (presets.savePreset ("Mine", nullptr), TelkPresetUAccess::SaveOutcome::saved);
    presets.loadPreset ("Factory", "Ruvadoduded");
    const auto atRuvadoduded = library.state();
    library.programChanges = 0;

    // Order matters here as well. Grotto counts once and not again when repeated. The last step
    // reports because the restored state had made Ruvadoduded current, and Bellwood Quarry is
    // another program.
    const struct
    {
        const char* what;
        std::function<void()> step;
        int reports;
    } steps[] = {
        { "another factory preset", [&]
          { presets.loadPreset ("Factory", "Grotto"); },
          1 },
        { "the same one again", [&]
          { presets.loadPreset ("Factory", "Grotto"); },
          0 },
        { "the next group's", [&]
          { presets.loadPreset ("SyncBPM", "Isomorph 90bpm"); },
          1 },
        { "a user preset", [&]
          { presets.loadPreset ("User", "Mine"); },
          0 },
        { "a load that fails", [&]
          { presets.loadPreset ("Factory", "Nothing Here"); },
          0 },
        { "a program", [&]
          { presets.loadFactoryProgram (library.program ("Factory", "Mannequin")); },
          0 },
        { "a host state", [&]
          { library.restore (atRuvadoduded); },
          0 },
        { "a save", [&]
          { presets.savePreset ("Mine", nullptr); },
          0 },
        { "back to a factory preset", [&]
          { presets.loadPreset ("Factory", "Bellwood Quarry"); },
          1 },
    };

    for (const auto& s : steps)
    {
        // Starting from zero makes the count belong to this step alone; a running total could hide
        // a missing report behind an extra one.
        library.programChanges = 0;
        s.step();
        EXPECT_EQ (library.programChanges, s.reports) << s.what;
    }
}
