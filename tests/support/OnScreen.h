#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>

// For the tests that put windows on the display that every test shares (scripts/with-desktop.sh).
// They run one at a time, each in a process of its own, but the display outlives them: the X
// server drops a process's windows only once it sees that process's connection close, and the
// window manager its frames later still; the pointer stays where the last test left it, and with
// it the focus of a window manager whose focus follows the pointer. JUCE, for its part, takes the
// focus of a window it shows at once when the manager has mapped it in time, and handles the X
// focus events later, whenever its connection next wakes: keys a test types in between can go to
// a component that the late events then unfocus.
//
// A session begins with a display that holds nothing of any other client than the window manager
// (no window of an earlier test, nor a frame the manager has yet to remove) and with the pointer in
// the middle of the screen, where Xvfb puts it and where no test's window lies; it ends once the
// display holds nothing that this process showed. Each wait is bounded, as dispatchUntil's. Only
// on the display that scripts/with-desktop.sh runs for the tests (MORVETTA_ON_DESKTOP=1): on
// someone's own desktop the session neither moves their pointer nor waits for their windows.
class OnScreenSession
{
public:
    OnScreenSession();
    ~OnScreenSession();

    OnScreenSession (const OnScreenSession&) = delete;
    OnScreenSession& operator= (const OnScreenSession&) = delete;

    // True once the display held nothing of another client, or when there is no display at all.
    bool startedClear() const { return leftAtStart.empty(); }
    // What was still on the display when the session gave up waiting: one line per window.
    const std::string& leftovers() const { return leftAtStart; }

private:
    std::string leftAtStart;
};

// Until the tests' display holds this process's windows only; returns what is left on giving up.
std::string waitForNoWindowOfAnotherClient();

// Delivers every X event that the display has sent this process so far: those Xlib has already
// read from the connection as well, which JUCE would leave waiting until the connection next
// wakes. False on giving up.
bool deliverDisplayEvents();

// Until the top-level component is mapped on the display, placed by the window manager, and the
// events of that delivered.
bool waitUntilShown (juce::Component& window);

// Until the top-level component is shown, has the display's input focus, and keyboard focus is
// on it or inside it, with every focus event delivered so that none comes late.
bool waitUntilFocused (juce::Component& window);
