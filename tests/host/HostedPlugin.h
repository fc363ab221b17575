#pragma once

#include "host/PluginLoader.h"

// Loads one of the build's plug-in binaries through JUCE's hosting classes, as a host would.
struct HostedPlugin
{
    using Format = PluginLoader::Format;

    static const char* formatName (Format format) { return PluginLoader::formatName (format); }

    // The build's binary of the format, or an installed one that the variable of the same
    // name as its macro points at (CI runs these tests against the installed package).
    static PluginLoader::Binary binary (Format format);

    // Describes the plug-in in the binary; fails the calling test when nothing is found.
    static std::unique_ptr<juce::PluginDescription> describe (Format format);

    // Creates a running instance; fails the calling test when it cannot.
    static std::unique_ptr<juce::AudioPluginInstance> instantiate (Format format,
                                                                   double sampleRate = 48000.0,
                                                                   int blockSize = 512);
};
