/*
 * Turns a format into the binary to load and passes that to PluginLoader. Failures are recorded
 * with EXPECT, which does not stop the test, so callers still have to check for null.
 */
#include "host/HostedPlugin.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
juce::String binaryPath (const char* variable, const char* built)
{
    // A variable that is set but empty counts as unset and gives the built path.
    const auto* installed = std::getenv (variable);
    return installed != nullptr && *installed != '\0' ? installed : built;
}
} // namespace

PluginLoader::Binary HostedPlugin::binary (Format format)
{
    switch (format)
    {
        case HostedPlugin::Format::vst3: return { format, binaryPath ("MORVETTA_VST3_BUNDLE", MORVETTA_VST3_BUNDLE), {} };
        case HostedPlugin::Format::vst2: return { format, binaryPath ("MORVETTA_VST2_LIBRARY", MORVETTA_VST2_LIBRARY), {} };
        case HostedPlugin::Format::lv2: break;
    }

    // LV2 is named by URI, with the folder that holds the bundle: /a/b.lv2 gives /a.
    const auto bundleFolder = juce::File (binaryPath ("MORVETTA_LV2_BUNDLE", MORVETTA_LV2_BUNDLE)).getParentDirectory();
    return { format, MORVETTA_LV2_URI, bundleFolder.getFullPathName() };
}

std::unique_ptr<juce::PluginDescription> HostedPlugin::describe (Format format)
{
    const auto found = PluginLoader::describe (binary (format));

    EXPECT_EQ (found.size(), 1) << formatName (format);
    // With two descriptions the test has failed already, yet the first is still returned, as a
    // copy that outlives the list.
    return found.isEmpty() ? nullptr : std::make_unique<juce::PluginDescription> (*found[0]);
}

std::unique_ptr<juce::AudioPluginInstance> HostedPlugin::instantiate (Format format, double sampleRate, int blockSize)
{
    juce::String error;
    auto instance = PluginLoader::instantiate (binary (format), sampleRate, blockSize, error);
    EXPECT_NE (instance, nullptr) << error;
    return instance;
}
