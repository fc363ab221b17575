#include "host/EditorOnScreen.h"
#include "host/HostedPlugin.h"
#include "host/HostedState.h"
#include "support/DispatchUntil.h"

#include <gtest/gtest.h>

// The factory presets as each format's host sees them, through JUCE's hosting classes.
namespace
{
using Format = HostedPlugin::Format;

// The factory presets in the preset bar's order, as "Group", "Name".
std::vector<std::pair<juce::String, juce::String>> factoryPresets()
{
    std::vector<std::pair<juce::String, juce::String>> presets;
    for (const auto* name : { "Bellwood Quarry", "Grotto", "Luciferase", "Mannequin", "Ruvadoduded" })
        presets.push_back ({ "Factory", name });
    for (const auto* family : { "Isomorph", "Machina" })
        for (int tempo = 80; tempo <= 160; tempo += 10)
            presets.push_back ({ "SyncBPM", juce::String (family) + " " + juce::String (tempo) + "bpm" });
    return presets;
}

// A VST 2 host copies 24 bytes of a name: "SyncBPM / Isomorph 100bpm" needs the shorter
// separator there, so every name takes it.
juce::StringArray expectedNames (Format format)
{
    juce::StringArray names;
    for (const auto& [group, preset] : factoryPresets())
        names.add (group + (format == Format::vst2 ? "/" : " / ") + preset);
    return names;
}

juce::StringArray listedNames (juce::AudioPluginInstance& instance)
{
    juce::StringArray names;
    for (int i = 0; i < instance.getNumPrograms(); ++i)
        names.add (instance.getProgramName (i));
    return names;
}

// The host's own number for a preset: lilv orders an LV2 bundle's presets its own way.
int hostProgram (juce::AudioPluginInstance& instance, Format format, const juce::String& group, const juce::String& preset)
{
    return listedNames (instance).indexOf (group + (format == Format::vst2 ? "/" : " / ") + preset);
}

juce::String currentPresetOf (const juce::XmlElement& state)
{
    const auto* current = state.getChildByName ("currentPreset");
    return current == nullptr ? juce::String() : current->getStringAttribute ("PresetGroupName") + " / " + current->getStringAttribute ("PresetName");
}

class FactoryProgramsHostTest : public ::testing::TestWithParam<Format>
{
};
} // namespace

TEST_P (FactoryProgramsHostTest, TheHostListsTheFactoryPresetsAsItsPrograms)
{
    auto instance = HostedPlugin::instantiate (GetParam());
    ASSERT_NE (instance, nullptr);

    auto names = listedNames (*instance);
    auto expected = expectedNames (GetParam());
    if (GetParam() == Format::lv2)
    {
        names.sort (false);
        expected.sort (false);
    }

    EXPECT_EQ (names, expected);
}

// What the host chose plays, is saved in the state as the current preset, and comes back
// with the state in a new instance.
TEST_P (FactoryProgramsHostTest, AChosenProgramLoadsAndTheSavedStateNamesIt)
{
    const struct
    {
        const char* group;
        const char* preset;
        const char* id;
        const char* text;
    } cases[] = {
        { "Factory", "Grotto", "preDelay", "54.12" },
        { "Factory", "Grotto", "algorithm", "Smooth Rand" },
        { "SyncBPM", "Machina 120bpm", "preDelay", "245.00" },
        { "SyncBPM", "Isomorph 80bpm", "preDelay", "557.50" },
        { "Factory", "Luciferase", "algorithm", "Phasoid" },
        { "Factory", "Mannequin", "fbEqCut", "-24.00" },
    };

    auto instance = HostedPlugin::instantiate (GetParam());
    ASSERT_NE (instance, nullptr);

    for (const auto& c : cases)
    {
        const auto name = juce::String (c.group) + " / " + c.preset;
        SCOPED_TRACE (name);
        const auto program = hostProgram (*instance, GetParam(), c.group, c.preset);
        ASSERT_GE (program, 0);

        instance->setCurrentProgram (program);
        // JUCE's VST3 host hands the choice on when it next talks to the plug-in.
        const auto state = HostedState::pluginXml (*instance, GetParam());
        ASSERT_NE (state, nullptr);

        EXPECT_EQ (currentPresetOf (*state), name);
        const auto* live = state->getChildByName ("paramValues");
        ASSERT_NE (live, nullptr);
        EXPECT_EQ (live->getStringAttribute (c.id), c.text);

        // Just loaded: the live values are the preset's own.
        const auto* presetValues = state->getChildByName ("currentPreset")->getChildByName ("paramValues");
        ASSERT_NE (presetValues, nullptr);
        for (int i = 0; i < presetValues->getNumAttributes(); ++i)
            EXPECT_EQ (live->getStringAttribute (presetValues->getAttributeName (i)), presetValues->getAttributeValue (i)) << presetValues->getAttributeName (i);

        EXPECT_EQ (instance->getCurrentProgram(), program);
    }

    juce::MemoryBlock saved;
    instance->getStateInformation (saved);
    auto restored = HostedPlugin::instantiate (GetParam());
    ASSERT_NE (restored, nullptr);
    restored->setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));

    const auto state = HostedState::pluginXml (*restored, GetParam());
    ASSERT_NE (state, nullptr);
    EXPECT_EQ (currentPresetOf (*state), "Factory / Mannequin");
    // JUCE's LV2 host remembers the preset it applied itself; an LV2 plug-in cannot tell
    // its host which program it is on.
    if (GetParam() != Format::lv2)
    {
        EXPECT_EQ (restored->getCurrentProgram(), hostProgram (*restored, GetParam(), "Factory", "Mannequin"));
    }
}

INSTANTIATE_TEST_SUITE_P (AllFormats,
                          FactoryProgramsHostTest,
                          ::testing::Values (Format::vst3, Format::vst2, Format::lv2),
                          [] (const auto& testInfo)
                          { return std::string (HostedPlugin::formatName (testInfo.param)); });

// JUCE's VST 2 host chooses the first program as it opens a plug-in (Ardour does not):
// that program plays, and the state says so.
TEST (FactoryProgramsVst2HostTest, TheProgramAHostChoosesAtTheStartPlays)
{
    auto instance = HostedPlugin::instantiate (Format::vst2);
    ASSERT_NE (instance, nullptr);

    EXPECT_EQ (instance->getCurrentProgram(), 0);
    const auto state = HostedState::pluginXml (*instance, Format::vst2);
    ASSERT_NE (state, nullptr);
    EXPECT_EQ (currentPresetOf (*state), "Factory / Bellwood Quarry");
}

// A VST 2 host saves one program's chunk or the whole bank's: the same state.
TEST (FactoryProgramsVst2HostTest, AProgramsChunkIsTheBanksChunk)
{
    auto instance = HostedPlugin::instantiate (Format::vst2);
    ASSERT_NE (instance, nullptr);
    instance->setCurrentProgram (hostProgram (*instance, Format::vst2, "SyncBPM", "Machina 90bpm"));
    instance->getParameters()[5]->setValueNotifyingHost (0.3f);

    juce::MemoryBlock bank, program;
    instance->getStateInformation (bank);
    instance->getCurrentProgramStateInformation (program);
    const auto bankState = HostedState::pluginXml (bank, Format::vst2);
    const auto programState = HostedState::pluginXml (program, Format::vst2);
    ASSERT_NE (bankState, nullptr);
    ASSERT_NE (programState, nullptr);

    EXPECT_EQ (programState->toString(), bankState->toString());
    EXPECT_EQ (currentPresetOf (*programState), "SyncBPM / Machina 90bpm");
}

namespace
{
// Where the preset bar's next-preset button is, in the editor's pixels at its default size.
const juce::Point<int> nextPresetButton { 414, 72 };

class OnScreenFactoryProgramsHostTest : public EditorOnScreenTest
{
};
} // namespace

// The next-preset button loads the next factory preset, which becomes the host's program.
TEST_P (OnScreenFactoryProgramsHostTest, APresetTheBarLoadsBecomesTheHostsProgram)
{
    auto& screen = *editorOnScreen;
    auto* instance = screen.getInstance();
    // Both formats open on a factory preset of the first group, whose five wrap around.
    const auto before = instance->getCurrentProgram();
    ASSERT_TRUE (juce::isPositiveAndBelow (before, 5)) << before;
    const auto expected = (before + 1) % 5;

    ASSERT_TRUE (screen.show()) << "the editor did not show on screen";
    const auto click = screen.onScreen (nextPresetButton);
    screen.getInput().click (click.x, click.y);

    EXPECT_TRUE (dispatchUntil ([&]
                                { return instance->getCurrentProgram() == expected; }))
        << "the host's program stayed " << instance->getCurrentProgram();
    const auto state = HostedState::pluginXml (*instance, GetParam());
    ASSERT_NE (state, nullptr);
    const auto [group, preset] = factoryPresets()[(size_t) expected];
    EXPECT_EQ (currentPresetOf (*state), group + " / " + preset);

    screen.close();
}

INSTANTIATE_TEST_SUITE_P (WindowedFormats,
                          OnScreenFactoryProgramsHostTest,
                          ::testing::Values (Format::vst3, Format::vst2),
                          [] (const auto& testInfo)
                          { return std::string (HostedPlugin::formatName (testInfo.param)); });
