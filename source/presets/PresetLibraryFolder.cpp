/*
 * Picks the folder of the preset library from XDG_CONFIG_HOME or, failing that, the user's default
 * configuration folder. The variable is checked first, and only a usable value competes with the
 * default.
 */
#include "presets/PresetLibraryFolder.h"

#include "presets/StrictUtf8.h"

#include <cstdlib>

std::optional<juce::File> PresetLibraryFolder::usableConfigHome (const char* xdgConfigHome)
{
    if (xdgConfigHome == nullptr)
        return std::nullopt;

    const auto text = StrictUtf8::toString (xdgConfigHome);
    // An empty or relative value is ignored, since juce::File expects an absolute path.
    if (! text.has_value() || ! text->startsWithChar ('/'))
        return std::nullopt;

    juce::StringArray parts;
    // Whole path parts are compared: "/a/../b" is refused, "/a/..b" is accepted.
    parts.addTokens (*text, "/", {});
    if (parts.contains (".") || parts.contains (".."))
        return std::nullopt;

    return juce::File (*text);
}

juce::File PresetLibraryFolder::choose (const char* xdgConfigHome, const juce::File& defaultConfigFolder)
{
    const auto usual = defaultConfigFolder.getChildFile (pathBelowConfig);
    const auto configHome = usableConfigHome (xdgConfigHome);
    if (! configHome.has_value())
        return usual;

    const auto followed = configHome->getChildFile (pathBelowConfig);
    // The user's presets, saved before the variable was set, must not vanish from the menu.
    if (! followed.isDirectory() && usual.isDirectory())
        return usual;
    // Also the answer when neither folder exists yet.
    return followed;
}

juce::File PresetLibraryFolder::forThisUser()
{
    return choose (std::getenv ("XDG_CONFIG_HOME"), juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory));
}
