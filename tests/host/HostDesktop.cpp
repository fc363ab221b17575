/*
 * Watches an X display through a connection of its own and collects the X errors of the whole
 * process. Opening an instance swaps in a process-wide error handler, which turns each error into
 * a line of text under a lock; destroying it puts the former handler back. The queries walk the
 * window tree or read pixels from the root window. The window manager check marks its connection
 * as probing for a while, so that errors it causes itself are counted instead of recorded.
 */
#include "host/HostDesktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cassert>
#include <mutex>
#include <sstream>
#include <unordered_set>

namespace
{
// Guards the error list and both probe variables, since Xlib calls the handler on whichever thread
// meets the error.
std::mutex errorLock;
std::vector<std::string> recordedErrors;
// Null while no instance lives, which the constructor asserts.
XErrorHandler previousHandler = nullptr;

// Errors of the test's own probes on this display are expected (a window gone meanwhile)
// and counted apart from the host's and the plug-in's.
Display* probingDisplay = nullptr;
int probeErrors = 0;

// Runs inside Xlib's error handling, where no call may send a request to the display; the two text
// lookups below send none. Returning, whatever the value, lets the process carry on, where Xlib's
// default handler would end it.
int recordError (Display* display, XErrorEvent* event)
{
    const std::lock_guard<std::mutex> lock (errorLock);

    if (display == probingDisplay)
    {
        ++probeErrors;
        return 0;
    }

    char error[128] = {};
    XGetErrorText (display, event->error_code, error, sizeof (error));
    char request[64] = {};
    XGetErrorDatabaseText (display, "XRequest", std::to_string (event->request_code).c_str(), "unknown", request, sizeof (request));

    // A line looks like "BadAtom (invalid Atom parameter) in X_ChangeProperty (18.0), resource or
    // atom 0x0". The codes are written before std::hex, so they stay decimal.
    std::ostringstream line;
    line << error << " in " << request << " (" << int (event->request_code) << "." << int (event->minor_code)
         << "), resource or atom 0x" << std::hex << event->resourceid;
    recordedErrors.push_back (line.str());
    return 0;
}

// Leaves out the window it starts from: two children, one of them with three of its own, give 2 +
// 3 = 5. A window that can't be queried counts as having none below it.
int countWindowsBelow (Display* display, Window window)
{
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int numChildren = 0;

    if (XQueryTree (display, window, &root, &parent, &children, &numChildren) == 0)
        return 0;

    auto count = static_cast<int> (numChildren);

    for (unsigned int i = 0; i < numChildren; ++i)
        count += countWindowsBelow (display, children[i]);

    if (children != nullptr)
        XFree (children);

    return count;
}

// JUCE creates a window, title and all, long before it shows it: the app's window is mapped
// only once the app has set itself up.
bool isViewable (Display* display, Window window)
{
    XWindowAttributes attributes {};
    return XGetWindowAttributes (display, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

bool hasWindowTitledBelow (Display* display, Window window, const std::string& title)
{
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int numChildren = 0;

    if (XQueryTree (display, window, &root, &parent, &children, &numChildren) == 0)
        return false;

    auto found = false;

    for (unsigned int i = 0; i < numChildren && ! found; ++i)
    {
        // JUCE writes the title as UTF8_STRING, which XFetchName does not return.
        XTextProperty name {};
        if (XGetWMName (display, children[i], &name) != 0 && name.value != nullptr)
        {
            // The length comes from nitems and the match is exact, bytes and case included. A
            // hidden window with the right title does not end the search.
            found = title == std::string (reinterpret_cast<const char*> (name.value), name.nitems) && isViewable (display, children[i]);
            XFree (name.value);
        }
        found = found || hasWindowTitledBelow (display, children[i], title);
    }

    if (children != nullptr)
        XFree (children);

    return found;
}
} // namespace

struct HostDesktop::Connection
{
    Display* display = nullptr;
};

std::unique_ptr<HostDesktop> HostDesktop::open()
{
    auto* display = XOpenDisplay (nullptr);

    if (display == nullptr)
        return nullptr;

    auto connection = std::make_unique<Connection>();
    connection->display = display;
    return std::unique_ptr<HostDesktop> (new HostDesktop (std::move (connection)));
}

HostDesktop::HostDesktop (std::unique_ptr<Connection> c)
    : connection (std::move (c))
{
    // A second instance would save recordError as the handler to go back to.
    assert (previousHandler == nullptr);
    {
        const std::lock_guard<std::mutex> lock (errorLock);
        recordedErrors.clear();
    }
    previousHandler = XSetErrorHandler (recordError);
}

HostDesktop::~HostDesktop()
{
    // Brings in errors of requests still under way while recordError is installed to receive them.
    XSync (connection->display, False);
    XCloseDisplay (connection->display);
    XSetErrorHandler (previousHandler);
    previousHandler = nullptr;
}

std::string HostDesktop::displayName() const
{
    return DisplayString (connection->display);
}

bool HostDesktop::hasWindowManager() const
{
    auto* display = connection->display;

    // Only asks for the atom: the probe must not create what it looks for.
    const auto check = XInternAtom (display, "_NET_SUPPORTING_WM_CHECK", True);

    if (check == None)
        return false;

    // EWMH: the root names a window of the manager's, which names itself; a manager that
    // has quit leaves the root's property behind, naming a window that is gone.
    auto namedWindow = [display, check] (Window window) -> Window
    {
        Atom type = None;
        int format = 0;
        unsigned long numItems = 0, bytesAfter = 0;
        unsigned char* data = nullptr;
        Window named = None;

        // Asks for a single item. Xlib hands back format 32 data as an array of long, also where
        // long has 64 bits, so reading it as a Window is right.
        if (XGetWindowProperty (display, window, check, 0, 1, False, XA_WINDOW, &type, &format, &numItems, &bytesAfter, &data) == Success
            && type == XA_WINDOW && format == 32 && numItems == 1)
            named = *reinterpret_cast<Window*> (data);

        if (data != nullptr)
            XFree (data);

        return named;
    };

    {
        // The lock is released before the requests go out: the handler takes the same mutex, and
        // an error during the probe would otherwise deadlock.
        const std::lock_guard<std::mutex> lock (errorLock);
        probingDisplay = display;
        probeErrors = 0;
    }

    const auto managerWindow = namedWindow (DefaultRootWindow (display));
    const auto confirmed = managerWindow != None && namedWindow (managerWindow) == managerWindow;
    // Errors can arrive after the call that caused them; all of them must be in before the display
    // stops counting as probing, or they would be recorded as the plug-in's.
    XSync (display, False);

    const std::lock_guard<std::mutex> lock (errorLock);
    probingDisplay = nullptr;
    return confirmed && probeErrors == 0;
}

int HostDesktop::countWindows() const
{
    auto* display = connection->display;

    // Other clients keep creating and destroying windows; hold them off during the walk.
    XGrabServer (display);
    const auto count = countWindowsBelow (display, DefaultRootWindow (display));
    XUngrabServer (display);
    // The ungrab waits in the output buffer until this sends it; until then other clients, the
    // plug-in's connection included, stay blocked.
    XSync (display, False);
    return count;
}

bool HostDesktop::showsWindowTitled (const std::string& title) const
{
    auto* display = connection->display;

    XGrabServer (display);
    const auto found = hasWindowTitledBelow (display, DefaultRootWindow (display), title);
    XUngrabServer (display);
    XSync (display, False);
    return found;
}

int HostDesktop::countColours (unsigned long window, int x, int y, int width, int height) const
{
    auto* display = connection->display;
    XWindowAttributes attributes {};

    if (XGetWindowAttributes (display, window, &attributes) == 0 || attributes.map_state != IsViewable)
        return 0;

    // The root shows what is on screen, the plug-in's own window inside the host's included.
    int rootX = 0, rootY = 0;
    Window child = None;
    XTranslateCoordinates (display, window, attributes.root, x, y, &rootX, &rootY, &child);

    // XGetImage fails with BadMatch when the area reaches beyond the root window, so it is clipped
    // to the screen. With rootX at -20 and a width of 520, columns 0 to 499 are read.
    const auto left = std::max (rootX, 0);
    const auto top = std::max (rootY, 0);
    const auto right = std::min (rootX + width, WidthOfScreen (attributes.screen));
    const auto bottom = std::min (rootY + height, HeightOfScreen (attributes.screen));

    if (right <= left || bottom <= top)
        return 0;

    auto* image = XGetImage (display, attributes.root, left, top, static_cast<unsigned int> (right - left), static_cast<unsigned int> (bottom - top), AllPlanes, ZPixmap);

    if (image == nullptr)
        return 0;

    std::unordered_set<unsigned long> colours;

    for (int row = 0; row < image->height; ++row)
        for (int column = 0; column < image->width; ++column)
            colours.insert (XGetPixel (image, column, row));

    XDestroyImage (image);
    return static_cast<int> (colours.size());
}

std::vector<std::string> HostDesktop::errors() const
{
    const std::lock_guard<std::mutex> lock (errorLock);
    return recordedErrors;
}

bool HostDesktop::isRecordingErrors() const
{
    // Xlib can't be asked for the current handler, only given a new one in exchange for the old,
    // so this swaps and swaps back. A foreign handler is reported but left in place.
    const auto current = XSetErrorHandler (recordError);
    XSetErrorHandler (current);
    return current == recordError;
}
