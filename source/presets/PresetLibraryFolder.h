#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// Where the preset library lives: under $XDG_CONFIG_HOME when that is a usable absolute
// path, else under the user's application-data folder (~/.config), as before. A library
// already in the application-data folder stays in use until one exists under
// $XDG_CONFIG_HOME: nothing is moved, so two instances never race over a move and a move
// that fails halfway can lose nothing.
class PresetLibraryFolder
{
public:
    // The library's place below a configuration folder; its debug folder sits beside it.
    static constexpr const char* pathBelowConfig = "Telk/Morvetta/Presets";

    // The library for an XDG_CONFIG_HOME value (nullptr when unset) and the folder used
    // without one.
    static juce::File choose (const char* xdgConfigHome, const juce::File& defaultConfigFolder);

    // The same from this process's environment.
    static juce::File forThisUser();

    // The value as a folder, or nothing when it must be ignored: unset, empty, relative,
    // not UTF-8, or with a "." or ".." part, which would name another place once
    // normalised than the system would reach through a symbolic link.
    static std::optional<juce::File> usableConfigHome (const char* xdgConfigHome);
};
