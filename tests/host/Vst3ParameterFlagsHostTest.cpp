#include "host/HostedPlugin.h"
#include "host/RawVst3Plugin.h"

#include <gtest/gtest.h>

// What the VST3 plug-in's edit controller tells a host of its parameters, read as a host
// without JUCE reads it: hosts show a list of names for a parameter flagged as a list, a
// switch for one step and whole values for a step count, and a parameter without steps as
// continuous.
namespace
{
struct FlagCase
{
    const char* title;
    int stepCount;
    bool isList;
};

const FlagCase flagCases[] = {
    { "Algorithm", 4, true },
    { "Fix Sync", 12, true },
    { "Freeze", 1, false },
    { "Grain Rate", 4, false },
    { "Low Cut Hz", 1260, false },
    { "High Cut Hz", 15500, false },
    { "Freq (Hz)", 5900, false },
    { "Density", 0, false },
    { "Wet/Dry", 0, false },
};

TEST (Vst3ParameterFlagsHostTest, ChoicesAreListsTheTwoWayChoiceASwitchAndWholeNumbersStep)
{
    const auto description = HostedPlugin::describe (HostedPlugin::Format::vst3);
    ASSERT_NE (description, nullptr);
    const RawVst3Plugin plugin (juce::File (description->fileOrIdentifier));
    const auto parameters = plugin.parameters();

    for (const auto& [title, stepCount, isList] : flagCases)
    {
        const auto found = std::find_if (parameters.begin(), parameters.end(), [title = title] (const auto& parameter)
                                         { return parameter.title == title; });
        ASSERT_NE (found, parameters.end()) << title;
        EXPECT_EQ (found->stepCount, stepCount) << title;
        EXPECT_EQ (found->isList, isList) << title;
    }
}
} // namespace
