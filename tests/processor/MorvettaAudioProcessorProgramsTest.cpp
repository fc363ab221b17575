/*
 * Checks that a host which picks presets by number and the bar which picks them by group and name
 * see one and the same set. Presets go in through setCurrentProgram or through the preset system's
 * loadPreset, and the tests compare what comes out: names, parameter values, the bytes of the
 * saved state and the notices sent. Each processor here is given the root of a
 * TemporaryPresetFolder declared before it, so the folder outlives the processor that uses it.
 * Where a PresetMessageRecorder is present, it is declared first of all and so covers the
 * processor's construction too.
 */
#include "processor/MorvettaAudioProcessor.h"
#include "support/PendingMessages.h"
#include "support/PresetMessageRecorder.h"
#include "support/TemporaryPresetFolder.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
struct Program
{
    juce::String group, preset;
};

// The presets the bar lists, in its order, the user group left out.
std::vector<Program> barOrder (TelkPresetSystem& presets)
{
    // The position in this vector is the program number the tests expect, so neither the groups
    // nor the presets may be sorted or filtered further here. Skipping "User" keeps the numbers
    // free of saved presets.
    std::vector<Program> programs;
    for (auto group : presets.scanAvailableGroups())
        if (group != "User")
            for (const auto& preset : presets.getPresetsForGroup (group))
                programs.push_back ({ group, preset });
    return programs;
}

// Asks for the state by the same call a host makes. Two MemoryBlocks are equal only if size and
// bytes agree, so comparing two results is an exact test.
juce::MemoryBlock stateOf (juce::AudioProcessor& processor)
{
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    return state;
}

// A processor as the wrapper of a format makes it.
class MadeAs
{
public:
    // JUCE holds the type in a static setting that the AudioProcessor constructor reads, so this
    // object must be made before the processor it is meant for. The destructor sets it back to
    // undefined, or processors made by later tests would take the type over.
    explicit MadeAs (juce::AudioProcessor::WrapperType type) { juce::AudioProcessor::setTypeOfNextNewPlugin (type); }
    ~MadeAs() { juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined); }

    JUCE_DECLARE_NON_COPYABLE (MadeAs)
};

// What the processor tells its host and its editor.
struct Notices : public juce::AudioProcessorListener
    , public juce::ChangeListener
{
    explicit Notices (MorvettaAudioProcessor& p)
        : processor (p)
    {
        // Both broadcasters keep a plain pointer to this object, so the destructor has to take it
        // off both lists, and the processor must outlive it.
        processor.addListener (this);
        processor.getHostProgramChoices().addChangeListener (this);
    }

    ~Notices() override
    {
        processor.getHostProgramChoices().removeChangeListener (this);
        processor.removeListener (this);
    }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    // A change notice may also be about latency or parameter info; those leave the count alone, as
    // only programChanged adds one.
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override { hostPrograms += details.programChanged ? 1 : 0; }
    // A change sent with sendChangeMessage arrives later, from the message queue, and several sent
    // before delivery merge into one call. The count is therefore only meaningful once pending
    // messages have been delivered.
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++editorShows; }

    MorvettaAudioProcessor& processor;
    int hostPrograms = 0, editorShows = 0;
};
} // namespace

TEST (MorvettaAudioProcessorProgramsTest, TheFactoryPresetsAreTheProgramsInTheBarsOrder)
{
    TemporaryPresetFolder home;
    MorvettaAudioProcessor processor { home.presetRoot() };
    const auto programs = barOrder (*processor.getPresetSystem());

    // The two counts are asserted, not just expected, because the loop below indexes the vector by
    // program number and would read past its end if the vector were shorter.
    ASSERT_EQ (processor.getNumPrograms(), 23);
    ASSERT_EQ (programs.size(), 23u);
    for (int i = 0; i < processor.getNumPrograms(); ++i)
        EXPECT_EQ (processor.getProgramName (i), programs[(size_t) i].group + " / " + programs[(size_t) i].preset);

    // Valid numbers run from 0 to 22, so -1 and 23 are the nearest ones outside at either end;
    // both give an empty name.
    EXPECT_EQ (processor.getProgramName (-1), "");
    EXPECT_EQ (processor.getProgramName (23), "");
    // A fresh instance plays the default preset, and says so.
    EXPECT_EQ (processor.getProgramName (processor.getCurrentProgram()), "Factory / Ruvadoduded");
}

// JUCE's VST 2 wrapper copies 24 bytes of a name; the others take it whole.
TEST (MorvettaAudioProcessorProgramsTest, AVst2HostGetsNamesThatFitItsTwentyFourBytes)
{
    const struct
    {
        juce::AudioProcessor::WrapperType type;
        const char* bellwood;
        const char* isomorph;
    } cases[] = {
        { juce::AudioProcessor::wrapperType_VST, "Factory/Bellwood Quarry", "SyncBPM/Isomorph 100bpm" },
        { juce::AudioProcessor::wrapperType_VST3, "Factory / Bellwood Quarry", "SyncBPM / Isomorph 100bpm" },
        { juce::AudioProcessor::wrapperType_LV2, "Factory / Bellwood Quarry", "SyncBPM / Isomorph 100bpm" },
        { juce::AudioProcessor::wrapperType_Standalone, "Factory / Bellwood Quarry", "SyncBPM / Isomorph 100bpm" },
    };

    for (const auto& c : cases)
    {
        const MadeAs madeAs (c.type);
        TemporaryPresetFolder home;
        MorvettaAudioProcessor processor { home.presetRoot() };
        const auto& programs = processor.getPresetSystem()->getFactoryPrograms();

        // The spaces around the slash decide whether the name fits: "Factory / Bellwood Quarry" is
        // 7 + 3 + 15 = 25 bytes, one too many, while "Factory/Bellwood Quarry" is 23. "Isomorph
        // 100bpm" in "SyncBPM" gives the same sums.
        EXPECT_EQ (processor.getProgramName (programs.indexOf ("Factory", "Bellwood Quarry")), c.bellwood);
        EXPECT_EQ (processor.getProgramName (programs.indexOf ("SyncBPM", "Isomorph 100bpm")), c.isomorph);

        // The two names above are samples; for the VST type this goes through the whole list. The
        // byte count leaves out the terminating zero.
        for (int i = 0; i < processor.getNumPrograms() && c.type == juce::AudioProcessor::wrapperType_VST; ++i)
            EXPECT_LE (processor.getProgramName (i).getNumBytesAsUTF8(), 24u) << i;
    }
}

// Exactly: the same parameter values, the same current preset, the same host state.
TEST (MorvettaAudioProcessorProgramsTest, ChoosingAProgramLoadsItAsTheBarLoadsItsFile)
{
    PresetMessageRecorder messages;
    TemporaryPresetFolder barHome, hostHome;
    // Each processor has a folder of its own, so nothing one of them writes there can reach the
    // other. They take the same steps and differ only in the way each preset is loaded.
    MorvettaAudioProcessor fromBar { barHome.presetRoot() }, fromHost { hostHome.presetRoot() };
    const auto programs = barOrder (*fromBar.getPresetSystem());

    // Backwards, so that each program is another than the one before.
    for (int i = fromHost.getNumPrograms(); --i >= 0;)
    {
        const auto& program = programs[(size_t) i];
        SCOPED_TRACE (program.group + " / " + program.preset);
        fromBar.getPresetSystem()->loadPreset (program.group, program.preset);
        fromHost.setCurrentProgram (i);

        EXPECT_EQ (fromHost.getCurrentProgram(), i);
        EXPECT_EQ (fromBar.getCurrentProgram(), i);
        EXPECT_EQ (fromHost.getPresetSystem()->getCurrentPresetGroupName(), program.group);
        EXPECT_EQ (fromHost.getPresetSystem()->getCurrentPresetName(), program.preset);

        // Values are compared exactly, without a tolerance, so a value that was rounded on one of
        // the two ways would fail. The parameter's name is printed because the index alone says
        // little.
        for (int p = 0; p < fromBar.getParameters().size(); ++p)
            EXPECT_EQ (fromHost.getParameters()[p]->getValue(), fromBar.getParameters()[p]->getValue()) << fromBar.getParameters()[p]->getName (32);

        EXPECT_EQ (stateOf (fromHost), stateOf (fromBar));
    }

    EXPECT_TRUE (messages.warnings.empty());
}

// A program's values do not come from the preset file on disk. The file is overwritten with
// another preDelay and no algorithm at all, yet choosing the program gives 54.12 and "Smooth
// Rand", and the edited text stays as it was.
TEST (MorvettaAudioProcessorProgramsTest, AProgramLoadsTheCarriedValuesWhateverTheFileHolds)
{
    PresetMessageRecorder messages;
    TemporaryPresetFolder home;
    MorvettaAudioProcessor processor { home.presetRoot() };
    const auto grotto = home.presetRoot().getChildFile ("Factory/Grotto.tkp");
    const juce::String edited ("<TelkMorvettaV1c><paramValues preDelay=\"99.00\"/></TelkMorvettaV1c>");
    // Written once the processor exists, so nothing its constructor does to the folder can undo
    // the edit.
    ASSERT_TRUE (grotto.replaceWithText (edited));

    processor.setCurrentProgram (processor.getPresetSystem()->getFactoryPrograms().indexOf ("Factory", "Grotto"));

    EXPECT_NEAR (processor.getParameterSet().preDelay->get(), 54.12f, 0.005f);
    EXPECT_EQ (processor.getParameterSet().algorithm->getCurrentChoiceName(), "Smooth Rand");
    EXPECT_EQ (grotto.loadFileAsString(), edited);
    EXPECT_TRUE (messages.warnings.empty());
}

TEST (MorvettaAudioProcessorProgramsTest, AChoiceOutOfRangeAndARenameChangeNothing)
{
    PresetMessageRecorder messages;
    TemporaryPresetFolder home;
    MorvettaAudioProcessor processor { home.presetRoot() };
    processor.setCurrentProgram (2);
    // Moved by hand after the program was chosen, so the state holds more than the program's own
    // values. A rejected index that loaded program 2 again and put its mix back would show in the
    // bytes.
    processor.getParameterSet().mix->setValueNotifyingHost (0.9f);
    const auto before = stateOf (processor);

    for (const int index : { -1, 23, 1000 })
    {
        processor.setCurrentProgram (index);
        EXPECT_EQ (stateOf (processor), before) << index;
        EXPECT_EQ (processor.getCurrentProgram(), 2) << index;
    }

    processor.changeProgramName (2, "Renamed");
    EXPECT_EQ (processor.getProgramName (2), "Factory / Luciferase");
    EXPECT_EQ (stateOf (processor), before);
    EXPECT_TRUE (messages.warnings.empty());
}

// The host hears of a program that the bar loaded, the editor of one the host chose.
TEST (MorvettaAudioProcessorProgramsTest, EachSideHearsOfTheProgramTheOtherChose)
{
    PresetMessageRecorder messages;
    TemporaryPresetFolder home;
    MorvettaAudioProcessor processor { home.presetRoot() };
    auto& presets = *processor.getPresetSystem();
    // The steps below need a preset that has no program number. Saving comes before the default
    // preset is loaded, so atDefault is the state of a factory preset and not of "Mine".
    ASSERT_EQ (presets.savePreset ("Mine", nullptr), TelkPresetUAccess::SaveOutcome::saved);
    presets.loadPreset ("Factory", "Ruvadoduded");
    const auto atDefault = stateOf (processor);

    // The steps run in order on one processor, and each starts from what the last one left: the
    // second counts as a repeat only because the first loaded "Grotto". The numbers are the
    // notices expected from that step alone.
    const struct
    {
        const char* what;
        std::function<void()> step;
        int hostPrograms, editorShows;
    } steps[] = {
        { "the bar loads another factory preset", [&]
          { presets.loadPreset ("Factory", "Grotto"); },
          1,
          0 },
        { "the bar loads it again", [&]
          { presets.loadPreset ("Factory", "Grotto"); },
          0,
          0 },
        { "the bar loads a user preset", [&]
          { presets.loadPreset ("User", "Mine"); },
          0,
          0 },
        { "the host chooses a program", [&]
          { processor.setCurrentProgram (7); },
          0,
          1 },
        { "the host chooses none", [&]
          { processor.setCurrentProgram (-1); },
          0,
          0 },
        { "the host restores a state", [&]
          { processor.setStateInformation (atDefault.getData(), static_cast<int> (atDefault.getSize())); },
          0,
          0 },
    };

    for (const auto& s : steps)
    {
        // Made anew for each step, so both counts start at zero, and destroyed before the next
        // step begins.
        Notices notices (processor);
        s.step();
        // Must come before the counts are read: notices still in the queue would be missed here
        // and could be counted in the next step.
        deliverPendingMessages();
        EXPECT_EQ (notices.hostPrograms, s.hostPrograms) << s.what;
        EXPECT_EQ (notices.editorShows, s.editorShows) << s.what;
    }
}

// A VST 2 host saves one program's chunk or the bank's; both are the one state.
TEST (MorvettaAudioProcessorProgramsTest, TheProgramsStateIsTheWholeState)
{
    TemporaryPresetFolder home;
    MorvettaAudioProcessor processor { home.presetRoot() };
    processor.setCurrentProgram (9);
    // Takes the state away from what program 9 holds, so a program state that carried just the
    // number could not match.
    processor.getParameterSet().amount->setValueNotifyingHost (0.25f);

    juce::MemoryBlock program;
    processor.getCurrentProgramStateInformation (program);
    EXPECT_EQ (program, stateOf (processor));

    TemporaryPresetFolder otherHome;
    // A second processor with its own folder, so the 9 and the changed amount can only have come
    // from the block.
    MorvettaAudioProcessor other { otherHome.presetRoot() };
    other.setCurrentProgramStateInformation (program.getData(), static_cast<int> (program.getSize()));
    EXPECT_EQ (stateOf (other), program);
    EXPECT_EQ (other.getCurrentProgram(), 9);
}
