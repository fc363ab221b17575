/*
 * Runs a separate X display and drives it with a synthetic pointer. start brings things up in a
 * fixed order: Xvfb, its display number read from a pipe, the client connection, then the window
 * manager; a failure at any step gives null, and what was already started is torn down. After that
 * the methods share the one connection, to find windows by title and to send motion and button
 * events through XTest.
 */
#include "host/PrivateDesktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <thread>
#include <unistd.h>

namespace
{
void pause (int milliseconds)
{
    std::this_thread::sleep_for (std::chrono::milliseconds (milliseconds));
}

// Xvfb writes its display number to the descriptor once clients can connect.
std::optional<std::string> readDisplayNumber (int descriptor)
{
    // The text "99" and a newline becomes ":99". The ten seconds apply to each wait for a byte,
    // not to the whole number.
    std::string number;
    pollfd ready { descriptor, POLLIN, 0 };
    char c = 0;
    while (poll (&ready, 1, 10000) > 0 && read (descriptor, &c, 1) == 1 && c != '\n')
        number += c;

    // Without the closing newline the number may be cut off by a timeout or by the server's exit,
    // so it is discarded.
    return c == '\n' && ! number.empty() ? std::optional<std::string> (":" + number) : std::nullopt;
}

std::optional<std::string> titleOf (Display* display, Window window)
{
    XTextProperty text {};
    if (XGetWMName (display, window, &text) == 0 || text.value == nullptr)
        return std::nullopt;

    std::string title (reinterpret_cast<const char*> (text.value), text.nitems);
    XFree (text.value);
    return title;
}

std::vector<Window> managedWindows (Display* display)
{
    // With True the atom is looked up but not created, so None means that no client has named it
    // yet and the list stays empty.
    const auto clientList = XInternAtom (display, "_NET_CLIENT_LIST", True);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, bytesAfter = 0;
    unsigned char* data = nullptr;
    std::vector<Window> windows;

    // Xlib returns format 32 data as an array of longs, whatever their size, which is why it can
    // be read as Window values. The 1024 counts 32-bit units, so at most 1024 windows are read.
    if (clientList != None
        && XGetWindowProperty (display, DefaultRootWindow (display), clientList, 0, 1024, False, XA_WINDOW, &type, &format, &count, &bytesAfter, &data) == Success
        && type == XA_WINDOW && format == 32)
        windows.assign (reinterpret_cast<Window*> (data), reinterpret_cast<Window*> (data) + count);

    if (data != nullptr)
        XFree (data);

    return windows;
}
} // namespace

// Kept out of the header so that its users do not pull in Xlib and its macros.
struct PrivateDesktop::Connection
{
    Display* display = nullptr;

    ~Connection()
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }

    // Needs an open display; start checks for null first.
    bool hasXTest() const
    {
        int eventBase = 0, errorBase = 0, major = 0, minor = 0;
        return XTestQueryExtension (display, &eventBase, &errorBase, &major, &minor) != 0;
    }
};

std::unique_ptr<PrivateDesktop> PrivateDesktop::start (int width, int height)
{
    int pipeEnds[2] = {};
    if (pipe2 (pipeEnds, O_CLOEXEC) != 0)
        return nullptr;
    // Both ends were made close-on-exec; clearing the flag on the write end alone lets Xvfb
    // inherit it under the number passed to -displayfd.
    fcntl (pipeEnds[1], F_SETFD, 0);

    const auto screen = std::to_string (width) + "x" + std::to_string (height) + "x24";
    auto server = std::make_unique<SpawnedProcess> (std::vector<std::string> { "Xvfb", "-displayfd", std::to_string (pipeEnds[1]), "-screen", "0", screen, "-nolisten", "tcp" },
                                                    SpawnedProcess::Environment {},
                                                    "/dev/null");
    // Our copy of the write end must go before reading: while it is open, an Xvfb that dies would
    // leave the reader waiting for the timeout instead of seeing the end of the pipe.
    close (pipeEnds[1]);
    const auto displayName = server->started() ? readDisplayNumber (pipeEnds[0]) : std::nullopt;
    close (pipeEnds[0]);

    if (! displayName.has_value())
        return nullptr;

    // The desktop owns the server from here on, so an early return below also stops Xvfb. The
    // constructor is private, hence new rather than make_unique.
    std::unique_ptr<PrivateDesktop> desktop (new PrivateDesktop (*displayName, std::move (server)));
    const auto& c = *desktop->connection;
    if (c.display == nullptr || ! c.hasXTest() || ! desktop->startWindowManager())
        return nullptr;

    return desktop;
}

PrivateDesktop::PrivateDesktop (std::string displayName, std::unique_ptr<SpawnedProcess> xServer)
    : name (std::move (displayName))
    , server (std::move (xServer))
    , connection (std::make_unique<Connection>())
{
    connection->display = XOpenDisplay (name.c_str());
}

PrivateDesktop::~PrivateDesktop()
{
    // Clients go before the server: closing the connection after Xvfb was killed would hit a
    // broken display, and Xlib's default handler for that ends the program.
    connection.reset();
    windowManager.reset();
    server.reset();
}

// JUCE's windows need the atoms that a window manager creates; it is up once it has
// announced itself on the root window.
bool PrivateDesktop::startWindowManager()
{
    windowManager = std::make_unique<SpawnedProcess> (std::vector<std::string> { "evilwm" }, SpawnedProcess::Environment { { "DISPLAY", name } }, "/dev/null");
    auto* display = connection->display;

    // Up to 200 tries with 50 ms between them, about ten seconds, cut short if the manager did not
    // start.
    for (int tries = 0; tries < 200 && windowManager->started(); ++tries)
    {
        // Asked again on each try, since the atom may not exist until the manager creates it. The
        // atom alone is not enough: the property must also be on the root window.
        const auto check = XInternAtom (display, "_NET_SUPPORTING_WM_CHECK", True);
        int count = 0;
        auto* properties = check != None ? XListProperties (display, DefaultRootWindow (display), &count) : nullptr;
        const auto announced = properties != nullptr && std::find (properties, properties + count, check) != properties + count;
        if (properties != nullptr)
            XFree (properties);
        if (announced)
            return true;
        pause (50);
    }
    return false;
}

void PrivateDesktop::loadResources (const std::string& resources)
{
    auto* display = connection->display;
    // Replaces the whole property, so resources from an earlier call do not add up.
    XChangeProperty (display, DefaultRootWindow (display), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace, reinterpret_cast<const unsigned char*> (resources.data()), static_cast<int> (resources.size()));
    XSync (display, False);
}

std::optional<PrivateDesktop::Area> PrivateDesktop::windowTitled (const std::string& title) const
{
    auto* display = connection->display;

    for (const auto window : managedWindows (display))
    {
        // A window without a title gives nullopt, which differs from every title and is skipped.
        XWindowAttributes attributes {};
        if (titleOf (display, window) != title || XGetWindowAttributes (display, window, &attributes) == 0 || attributes.map_state != IsViewable)
            continue;

        Area area { 0, 0, attributes.width, attributes.height };
        Window child = None;
        // A window's own x and y are relative to its parent, which may be a frame of the
        // manager's, so its origin is translated to the root window.
        XTranslateCoordinates (display, window, attributes.root, 0, 0, &area.x, &area.y, &child);
        return area;
    }
    return std::nullopt;
}

void PrivateDesktop::moveTo (int x, int y)
{
    XTestFakeMotionEvent (connection->display, -1, x, y, CurrentTime);
    // XSync waits until the server has handled the event; the pause then gives the program under
    // the pointer time to react. False keeps events already queued.
    XSync (connection->display, False);
    pause (50);
}

void PrivateDesktop::button (bool down)
{
    XTestFakeButtonEvent (connection->display, Button1, down ? True : False, CurrentTime);
    XSync (connection->display, False);
    pause (50);
}

void PrivateDesktop::doubleClick (int x, int y)
{
    moveTo (x, y);
    for (int click = 0; click < 2; ++click)
    {
        button (true);
        button (false);
    }
}

// Moves in ten steps with the button held, so the target sees a drag and not one jump. From 10 to
// 35 the first step lands on 12 (25 * 1 / 10 is 2) and the last exactly on 35, because multiplying
// comes before dividing.
void PrivateDesktop::drag (int fromX, int fromY, int toX, int toY)
{
    moveTo (fromX, fromY);
    button (true);
    constexpr int steps = 10;
    for (int step = 1; step <= steps; ++step)
        moveTo (fromX + (toX - fromX) * step / steps, fromY + (toY - fromY) * step / steps);
    button (false);
}
