#pragma once

#include "host/SpawnedProcess.h"

#include <memory>
#include <optional>
#include <string>

// An X display of the test's own: Xvfb at a screen size of the test's choosing, with a
// window manager (evilwm, as scripts/with-desktop.sh runs) and X resources the test sets.
// The test works it as a person would, through XTest's pointer.
class PrivateDesktop
{
public:
    struct Area
    {
        int x = 0, y = 0, width = 0, height = 0;
        int right() const { return x + width; }
        int bottom() const { return y + height; }
    };

    // Null when Xvfb, XTest or the window manager is not there.
    static std::unique_ptr<PrivateDesktop> start (int width, int height);
    ~PrivateDesktop();

    PrivateDesktop (const PrivateDesktop&) = delete;
    PrivateDesktop& operator= (const PrivateDesktop&) = delete;

    // The DISPLAY for programs run on it.
    const std::string& displayName() const { return name; }

    // As `xrdb -load` sets them: the RESOURCE_MANAGER text of the root window.
    void loadResources (const std::string& resources);

    // Where a viewable window the manager holds with this title lies, in screen pixels.
    std::optional<Area> windowTitled (const std::string& title) const;

    void doubleClick (int x, int y);
    void drag (int fromX, int fromY, int toX, int toY);

private:
    struct Connection;
    PrivateDesktop (std::string displayName, std::unique_ptr<SpawnedProcess> server);
    bool startWindowManager();
    void moveTo (int x, int y);
    void button (bool down);

    std::string name;
    std::unique_ptr<SpawnedProcess> server, windowManager;
    std::unique_ptr<Connection> connection;
};
