#pragma once

#include <cstdint>
#include <memory>
#include <string>

// The user's pointer and keyboard on the X display, through the XTest extension and a
// connection of the test's own: events reach the plug-in's window exactly as a person's
// would, focus and all. Positions are in screen pixels.
class SyntheticInput
{
public:
    // Null when no X display can be opened or it lacks XTest.
    static std::unique_ptr<SyntheticInput> open();
    ~SyntheticInput();

    SyntheticInput (const SyntheticInput&) = delete;
    SyntheticInput& operator= (const SyntheticInput&) = delete;

    void click (int x, int y);
    // One notch of the wheel, away from the user (up) or towards them.
    void turnWheel (int x, int y, bool up);
    // Presses and releases the keys of an X key symbol name each ("Return", "Up", "1").
    void pressKeys (std::initializer_list<const char*> keyNames);

    // The window that keys go to now.
    unsigned long focusWindow() const;
    // True when the window is the ancestor or lies inside it.
    bool isInside (unsigned long window, unsigned long ancestor) const;
    // True when the keys go to a window inside this one that another X client made: the
    // editor that a plug-in's JUCE embeds in a host's window, not the host's own key window.
    bool keysGoToAnotherClientInside (unsigned long window) const;
    // A digest of what the screen shows in an area: it changes when the picture does.
    std::uint64_t pictureDigest (int x, int y, int width, int height) const;

private:
    struct Connection;
    explicit SyntheticInput (std::unique_ptr<Connection>);

    void moveTo (int x, int y);
    void pressButton (unsigned int button);

    std::unique_ptr<Connection> connection;
};
