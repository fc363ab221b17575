#pragma once

#include <juce_graphics/juce_graphics.h>

#include <map>

// The icon outlines of the icon buttons. Each is scaled to fit its button, so only the
// proportions of the coordinates matter.
class TelkIcons
{
public:
    enum ButtonIcon : int
    {
        NoIcon = 0,
        ArrowLeft = 1,
        ArrowRight = 2,
        SaveTray = 3,
        Square = 5,
        Blade = 6,
        ForkedBlade = 7,
        BroadArrow = 8
    };

    TelkIcons();

    // An id without an outline gets an empty one, added to the table.
    juce::Path& getIconPath (ButtonIcon icon) { return iconPaths[icon]; }

private:
    std::map<ButtonIcon, juce::Path> iconPaths;
};
