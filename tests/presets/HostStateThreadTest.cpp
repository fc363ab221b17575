// A host restoring its state on a thread of its own while the editor, on the message
// thread, reads the current preset and the editor size. Also built with ThreadSanitizer
// by scripts/test-threads.sh, where any unguarded read of what the restore writes fails.

#include "presets/TelkPresets.h"
#include "processor/MorvettaAudioProcessor.h"
#include "support/PresetMessageRecorder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
struct SavedState
{
    juce::MemoryBlock blob;
    juce::String group, name, preDelay;
    int width;
};

SavedState stateAfterLoading (const juce::String& group, const juce::String& name, int width)
{
    MorvettaAudioProcessor processor;
    processor.getPresetSystem()->loadPreset (group, name);
    processor.setUiWidth (width);

    SavedState state { {}, group, name, processor.getPresetSystem()->getDefaultValueForParam (morvetta::ids::preDelay), width };
    processor.getStateInformation (state.blob);
    return state;
}

// What the editor reads: the preset bar's names, each knob's preset value for a
// double-click turned into the parameter's value, and the size to open at.
struct EditorReading
{
    juce::String group, name, preDelay;
    int width;
};

EditorReading readAsTheEditorDoes (MorvettaAudioProcessor& processor)
{
    auto* presets = processor.getPresetSystem()->getUIAccess();
    EditorReading reading { presets->getCurrentPresetGroupName(), presets->getCurrentPresetName(), {}, processor.getUiWidth() };

    for (const auto& row : morvetta::parameterTable)
    {
        const auto text = presets->getDefaultValueForParam (row.id);
        const auto value = morvetta::findParameter (processor, row.id)->getValueForText (text);
        EXPECT_TRUE (value >= 0.0f && value <= 1.0f) << row.id << " " << text;

        if (juce::String (row.id) == morvetta::ids::preDelay)
            reading.preDelay = text;
    }

    return reading;
}
} // namespace

TEST (HostStateThreadTest, EditorReadsWholePresetsWhileAHostRestoresOnItsOwnThread)
{
    PresetMessageRecorder messages;
    const SavedState states[] { stateAfterLoading ("Factory", "Grotto", 600), stateAfterLoading ("SyncBPM", "Machina 120bpm", 780) };
    ASSERT_NE (states[0].preDelay, states[1].preDelay);

    MorvettaAudioProcessor processor;
    processor.setStateInformation (states[0].blob.getData(), static_cast<int> (states[0].blob.getSize()));

    // The host keeps restoring for as long as the editor reads.
    std::atomic<bool> reading { true };
    int restores = 0;
    std::thread host ([&]
                      {
        for (; reading || restores < 2; ++restores)
        {
            const auto& state = states[restores % 2];
            processor.setStateInformation (state.blob.getData(), static_cast<int> (state.blob.getSize()));
        } });

    // Each value read is one that a restore wrote whole, never a mixture or a torn text.
    const auto either = [&states] (auto field, const auto& value)
    { return value == states[0].*field || value == states[1].*field; };

    for (int read = 0; read < 300; ++read)
    {
        const auto seen = readAsTheEditorDoes (processor);
        EXPECT_TRUE (either (&SavedState::group, seen.group)) << seen.group;
        EXPECT_TRUE (either (&SavedState::name, seen.name)) << seen.name;
        EXPECT_TRUE (either (&SavedState::preDelay, seen.preDelay)) << seen.preDelay;
        EXPECT_TRUE (either (&SavedState::width, seen.width)) << seen.width;
    }

    reading = false;

    host.join();
    EXPECT_TRUE (messages.warnings.empty());
    EXPECT_EQ (readAsTheEditorDoes (processor).name, states[(restores - 1) % 2].name);
}
