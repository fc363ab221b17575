#include "host/HostedPlugin.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
std::unique_ptr<juce::AudioPluginFormat> makeFormat (HostedPlugin::Format format)
{
    switch (format)
    {
        case HostedPlugin::Format::vst3: return std::make_unique<juce::VST3PluginFormat>();
        case HostedPlugin::Format::vst2: return std::make_unique<juce::VSTPluginFormat>();
        case HostedPlugin::Format::lv2: return std::make_unique<juce::LV2PluginFormat>();
    }

    return {};
}

// The build's own binary, or an installed one that the variable of the same name points
// at (CI runs these tests against the installed package).
juce::String binaryPath (const char* variable, const char* built)
{
    const auto* installed = std::getenv (variable);
    return installed != nullptr && *installed != '\0' ? installed : built;
}

juce::String binaryIdentifier (HostedPlugin::Format format, juce::AudioPluginFormat& pluginFormat)
{
    switch (format)
    {
        case HostedPlugin::Format::vst3: return binaryPath ("MORVETTA_VST3_BUNDLE", MORVETTA_VST3_BUNDLE);
        case HostedPlugin::Format::vst2: return binaryPath ("MORVETTA_VST2_LIBRARY", MORVETTA_VST2_LIBRARY);
        case HostedPlugin::Format::lv2: break;
    }

    // JUCE's LV2 host ignores LV2_PATH; it finds bundles only in folders it is given.
    const auto bundleFolder = juce::File (binaryPath ("MORVETTA_LV2_BUNDLE", MORVETTA_LV2_BUNDLE)).getParentDirectory();
    pluginFormat.searchPathsForPlugins (juce::FileSearchPath (bundleFolder.getFullPathName()), false);
    return MORVETTA_LV2_URI;
}
} // namespace

const char* HostedPlugin::formatName (Format format)
{
    switch (format)
    {
        case Format::vst3: return "VST3";
        case Format::vst2: return "VST2";
        case Format::lv2: return "LV2";
    }

    return "";
}

std::unique_ptr<juce::PluginDescription> HostedPlugin::describe (Format format)
{
    auto pluginFormat = makeFormat (format);
    juce::OwnedArray<juce::PluginDescription> found;
    pluginFormat->findAllTypesForFile (found, binaryIdentifier (format, *pluginFormat));

    EXPECT_EQ (found.size(), 1) << formatName (format);
    return found.isEmpty() ? nullptr : std::make_unique<juce::PluginDescription> (*found[0]);
}

std::unique_ptr<juce::AudioPluginInstance> HostedPlugin::instantiate (Format format, double sampleRate, int blockSize)
{
    auto pluginFormat = makeFormat (format);
    juce::OwnedArray<juce::PluginDescription> found;
    pluginFormat->findAllTypesForFile (found, binaryIdentifier (format, *pluginFormat));

    if (found.isEmpty())
    {
        ADD_FAILURE() << "no plug-in found for " << formatName (format);
        return nullptr;
    }

    juce::String error;
    auto instance = pluginFormat->createInstanceFromDescription (*found[0], sampleRate, blockSize, error);
    EXPECT_NE (instance, nullptr) << error;
    return instance;
}
