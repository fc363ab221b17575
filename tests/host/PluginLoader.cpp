/*
 * Turns a Binary into plug-in descriptions or a live instance: makeFormat picks the JUCE host
 * class, which then searches the identifier for plug-ins. A format object is made for each call,
 * so nothing is shared between calls.
 */
#include "host/PluginLoader.h"

namespace
{
std::unique_ptr<juce::AudioPluginFormat> makeFormat (const PluginLoader::Binary& binary)
{
    switch (binary.format)
    {
        case PluginLoader::Format::vst3: return std::make_unique<juce::VST3PluginFormat>();
        case PluginLoader::Format::vst2: return std::make_unique<juce::VSTPluginFormat>();
        case PluginLoader::Format::lv2: break;
    }

    // An LV2 identifier is a URI, not a path, so the folder's bundles must be searched before the
    // URI can be looked up.
    auto format = std::make_unique<juce::LV2PluginFormat>();

    if (binary.lv2Folder.isNotEmpty())
        format->searchPathsForPlugins (juce::FileSearchPath (binary.lv2Folder), false);

    return format;
}
} // namespace

const char* PluginLoader::formatName (Format format)
{
    switch (format)
    {
        case Format::vst3: return "VST3";
        case Format::vst2: return "VST2";
        case Format::lv2: return "LV2";
    }

    return "";
}

juce::OwnedArray<juce::PluginDescription> PluginLoader::describe (const Binary& binary)
{
    juce::OwnedArray<juce::PluginDescription> found;
    makeFormat (binary)->findAllTypesForFile (found, binary.identifier);
    return found;
}

std::unique_ptr<juce::AudioPluginInstance> PluginLoader::instantiate (const Binary& binary,
                                                                      double sampleRate,
                                                                      int blockSize,
                                                                      juce::String& error)
{
    // One format object serves both steps, so the LV2 bundles found through lv2Folder are still
    // known when the instance is created.
    auto format = makeFormat (binary);
    juce::OwnedArray<juce::PluginDescription> found;
    format->findAllTypesForFile (found, binary.identifier);

    if (found.isEmpty())
    {
        error = juce::String ("no ") + formatName (binary.format) + " plug-in found in " + binary.identifier;
        return nullptr;
    }

    // Only the first plug-in found is created, even if the binary holds several; on failure JUCE
    // fills in error.
    return format->createInstanceFromDescription (*found[0], sampleRate, blockSize, error);
}
