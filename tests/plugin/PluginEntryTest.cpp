#include "editor/PresetMessageWindows.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

// The library itself shows no window: the plug-in's entry hands it the editor's, which
// then take every message that no installed handler takes.
TEST (PluginEntryTest, ThePlugInShowsTheLibraryMessagesAsWindows)
{
    const std::unique_ptr<juce::AudioProcessor> processor (createPluginFilter());

    EXPECT_NE (dynamic_cast<PresetMessageWindows*> (&PresetMessages::fallback()), nullptr);
}
