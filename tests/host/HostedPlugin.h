#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Loads one built plug-in binary through JUCE's hosting classes, as a host would.
struct HostedPlugin
{
    enum class Format
    {
        vst3,
        vst2,
        lv2
    };

    static const char* formatName (Format format);

    // Describes the plug-in in the binary; fails the calling test when nothing is found.
    static std::unique_ptr<juce::PluginDescription> describe (Format format);

    // Creates a running instance; fails the calling test when it cannot.
    static std::unique_ptr<juce::AudioPluginInstance> instantiate (Format format,
                                                                   double sampleRate = 48000.0,
                                                                   int blockSize = 512);
};
