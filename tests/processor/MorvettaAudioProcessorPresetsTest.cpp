/*
 * Checks a processor together with the preset library it builds on a temporary folder, once on an
 * empty folder and once on one that an earlier processor has filled. Folder and message recorder
 * are declared before the processor, because its constructor already installs files and may
 * report, and they outlive it for the same reason of order.
 */
#include "presets/TelkPresets.h"
#include "processor/MorvettaAudioProcessor.h"
#include "support/PresetMessageRecorder.h"
#include "support/TemporaryPresetFolder.h"

#include <gtest/gtest.h>

namespace
{
int countOf (const juce::File& folder)
{
    // Looks at one level only, so the library folder itself counts as its three groups, without
    // their presets.
    return folder.findChildFiles (juce::File::findFilesAndDirectories, false).size();
}
} // namespace

TEST (MorvettaAudioProcessorPresets, AFirstInstanceInstallsTheLibraryAndReadsTheDefaultPresetThroughItsMapper)
{
    TemporaryPresetFolder home;
    PresetMessageRecorder messages;
    MorvettaAudioProcessor processor { home.presetRoot() };
    auto* presets = processor.getPresetSystem();

    ASSERT_NE (presets, nullptr);
    EXPECT_EQ (countOf (home.presetRoot()), 3);
    EXPECT_EQ (countOf (home.presetRoot().getChildFile ("Factory")), 5);
    EXPECT_EQ (countOf (home.presetRoot().getChildFile ("SyncBPM")), 18);
    EXPECT_TRUE (home.presetRoot().getChildFile ("User").isDirectory());
    EXPECT_TRUE (messages.warnings.empty());

    // Ruvadoduded is a V1a file: its texts exist only if the mapper was in place first.
    EXPECT_EQ (presets->getCurrentPresetGroupName(), "Factory");
    EXPECT_EQ (presets->getCurrentPresetName(), "Ruvadoduded");
    EXPECT_EQ (presets->getDefaultValueForParam (morvetta::ids::preDelay), "31.00");
    EXPECT_EQ (presets->getDefaultValueForParam (morvetta::ids::algorithm), "Clean Rand");
    EXPECT_EQ (presets->getUIAccess(), static_cast<TelkPresetUAccess*> (presets));
}

TEST (MorvettaAudioProcessorPresets, ALaterInstanceLeavesTheUsersLibraryAsItIs)
{
    TemporaryPresetFolder home;
    PresetMessageRecorder messages;
    {
        // The block ends the first processor before its files are edited.
        MorvettaAudioProcessor first { home.presetRoot() };
    }
    const auto grotto = home.presetRoot().getChildFile ("Factory/Grotto.tkp");
    ASSERT_TRUE (grotto.replaceWithText ("<TelkMorvettaV1c><paramValues preDelay=\"99.00\"/></TelkMorvettaV1c>"));

    MorvettaAudioProcessor second { home.presetRoot() };
    // Loading the edited file yields 99.00 only if the second constructor did not install the
    // factory version over it.
    second.getPresetSystem()->loadPreset ("Factory", "Grotto");

    EXPECT_FLOAT_EQ (second.getParameterSet().preDelay->get(), 99.0f);
    EXPECT_TRUE (messages.warnings.empty());
}
