#pragma once

#include <memory>
#include <string>
#include <vector>

// The X display a host's windows go to, seen through a connection of the test's own, apart
// from JUCE's. While an instance lives it records every X error that any connection in the
// process receives: Xlib's error handler is process-wide, and JUCE installs one only inside
// a JUCEApplication, so neither the test host's JUCE nor the plug-in's would report them.
// One instance at a time.
class HostDesktop
{
public:
    // Null when no X display can be opened.
    static std::unique_ptr<HostDesktop> open();
    ~HostDesktop();

    HostDesktop (const HostDesktop&) = delete;
    HostDesktop& operator= (const HostDesktop&) = delete;

    std::string displayName() const;

    // True when an EWMH window manager has announced itself on the root window.
    bool hasWindowManager() const;

    // Every window on the screen, at any depth: what a closed editor must give back.
    int countWindows() const;

    // True while some viewable window at any depth carries this title.
    bool showsWindowTitled (const std::string& title) const;

    // Distinct colours in an area of a window (in its own pixels) as shown on screen;
    // 0 while the window is not viewable.
    int countColours (unsigned long window, int x, int y, int width, int height) const;

    // One line per error: the error, the request that failed and its resource or atom.
    std::vector<std::string> errors() const;

    // False once something else has replaced the error handler, which would hide errors.
    bool isRecordingErrors() const;

private:
    struct Connection;
    explicit HostDesktop (std::unique_ptr<Connection>);

    std::unique_ptr<Connection> connection;
};
