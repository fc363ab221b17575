#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>

// Points HOME at a fresh folder while it lives, so that processors made meanwhile get a
// preset library of their own instead of the one the whole test process shares.
class TemporaryPresetHome
{
public:
    TemporaryPresetHome()
        : previousHome (juce::SystemStats::getEnvironmentVariable ("HOME", {}))
    {
        folder.createDirectory();
        setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
    }

    ~TemporaryPresetHome()
    {
        setenv ("HOME", previousHome.toRawUTF8(), 1);
        folder.deleteRecursively();
    }

    juce::File presetRoot() const { return folder.getChildFile (".config/Telk/Morvetta/Presets"); }
    juce::File debugFolder() const { return folder.getChildFile (".config/Telk/Morvetta/debug"); }

private:
    const juce::String previousHome;
    const juce::File folder { juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("morvetta-preset-home-" + juce::Uuid().toString()) };

    JUCE_DECLARE_NON_COPYABLE (TemporaryPresetHome)
};
