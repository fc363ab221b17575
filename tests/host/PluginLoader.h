#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Loads plug-in binaries through JUCE's hosting classes, as a host would.
struct PluginLoader
{
    enum class Format
    {
        vst3,
        vst2,
        lv2
    };

    // A VST3 bundle or a VST 2 library by its path, or an LV2 plug-in by its URI. JUCE's
    // LV2 host looks in the standard LV2 folders only, and in lv2Folder when one is given.
    struct Binary
    {
        Format format;
        juce::String identifier;
        juce::String lv2Folder;
    };

    static const char* formatName (Format format);

    // Describes every plug-in in the binary.
    static juce::OwnedArray<juce::PluginDescription> describe (const Binary& binary);

    // Creates a running instance of the binary's plug-in, or returns none and says why.
    static std::unique_ptr<juce::AudioPluginInstance> instantiate (const Binary& binary,
                                                                   double sampleRate,
                                                                   int blockSize,
                                                                   juce::String& error);
};
