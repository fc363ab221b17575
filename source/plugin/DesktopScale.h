#pragma once

#include <optional>
#include <string_view>

// JUCE 7.0.5 takes the desktop's scale on Linux from GNOME's settings and the XSettings key
// Gdk/WindowScalingFactor only, so on other desktops a high-DPI screen shows the
// Standalone app at 1x, too small to read. Where JUCE finds no scale, the app takes it
// where GTK applications look: GDK_SCALE, else the X resource Xft.dpi over 96. A plug-in
// follows its host's scale and reads neither.
class DesktopScale
{
public:
    // Beyond this a value is taken for a mistake: no screen made today needs more.
    static constexpr double largest = 4.0;

    // GDK_SCALE: a whole number from 1 to the largest, in plain digits; anything else,
    // or no variable, gives nothing.
    static std::optional<double> fromGdkScale (const char* text);

    // The X resources as Xlib keeps them (one "name:\tvalue" a line): Xft.dpi over 96, in
    // plain digits with an optional fraction, from 1 to the largest; the last Xft.dpi
    // counts, as in Xlib's resource database.
    static std::optional<double> fromXftDpi (std::string_view resources);

    // GDK_SCALE where it is valid, else Xft.dpi.
    static std::optional<double> choose (const char* gdkScale, std::string_view resources);

    // For the Standalone app, before it lays out its window: where JUCE found a scale of 1
    // on every display, scales the whole desktop by the chosen one, so that the editor is
    // drawn larger as one picture at the screen's own resolution.
    static void applyToStandaloneApp();
};
