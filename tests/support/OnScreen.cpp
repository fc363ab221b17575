// JUCE's X declarations, and its X11Symbols: JUCE loads libX11 itself, so this file calls it
// through JUCE and the tests need not link it. Xlib's macros stay in this file.
#include <gtest/gtest.h>

#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include "support/DispatchUntil.h"
#include "support/OnScreen.h"

// The connection's own resource base and mask, which tell whose a window is.
#include <X11/Xlibint.h>

#include <set>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace juce
{
// The hidden window that JUCE's connection keeps for messages; events sent to it are dropped.
extern ::Window juce_messageWindowHandle;
} // namespace juce

namespace
{
using juce::X11Symbols;
using ScopedXLock = juce::XWindowSystemUtilities::ScopedXLock;

::Display* juceDisplay()
{
    return juce::XWindowSystem::getInstance()->getDisplay();
}

// The display that scripts/with-desktop.sh starts for the tests alone: what another client has
// on it is an earlier test's. On anyone's own desktop the other windows are theirs.
bool isTheTestsOwnDisplay()
{
    return juceDisplay() != nullptr && juce::SystemStats::getEnvironmentVariable ("MORVETTA_ON_DESKTOP", {}) == "1";
}

// Clients other than JUCE's own connection that this process has had windows from, as a plug-in's
// JUCE has: what a session found left once all it showed was gone.
std::set<XID>& clientsOfThisProcess()
{
    static std::set<XID> clients;
    return clients;
}

// A connection of the probe's own, so that what it reads never waits in JUCE's queue.
class Probe
{
public:
    Probe()
        : display (X11Symbols::getInstance()->xOpenDisplay (nullptr))
    {
    }

    ~Probe()
    {
        if (display != nullptr)
            X11Symbols::getInstance()->xCloseDisplay (display);
    }

    Probe (const Probe&) = delete;
    Probe& operator= (const Probe&) = delete;

    bool isOpen() const { return display != nullptr; }
    ::Window root() const { return X11Symbols::getInstance()->xDefaultRootWindow (display); }

    // The client that made a window: the bits of its id that the resource mask leaves out.
    XID clientOf (XID window) const { return window & ~display->resource_mask; }

    std::vector<::Window> childrenOf (::Window window) const
    {
        ::Window rootWindow = 0, parent = 0;
        ::Window* children = nullptr;
        unsigned int count = 0;
        std::vector<::Window> result;

        if (X11Symbols::getInstance()->xQueryTree (display, window, &rootWindow, &parent, &children, &count) != 0 && children != nullptr)
            result.assign (children, children + count);

        if (children != nullptr)
            X11Symbols::getInstance()->xFree (children);

        return result;
    }

    bool isViewable (::Window window) const
    {
        XWindowAttributes attributes {};
        return X11Symbols::getInstance()->xGetWindowAttributes (display, window, &attributes) != 0 && attributes.map_state == IsViewable;
    }

    // The first item of a property, or of the root's.
    std::vector<unsigned char> property (::Window window, const char* name, Atom type) const
    {
        const auto atom = X11Symbols::getInstance()->xInternAtom (display, name, True);
        Atom actualType = 0;
        int format = 0;
        unsigned long count = 0, bytesAfter = 0;
        unsigned char* data = nullptr;
        std::vector<unsigned char> result;

        if (atom != 0
            && X11Symbols::getInstance()->xGetWindowProperty (display, window, atom, 0, 256, False, type, &actualType, &format, &count, &bytesAfter, &data) == Success
            && data != nullptr && count > 0)
            result.assign (data, data + count * static_cast<unsigned long> (format == 32 ? sizeof (long) : static_cast<size_t> (format / 8)));

        if (data != nullptr)
            X11Symbols::getInstance()->xFree (data);

        return result;
    }

    // The window manager's client, as it names itself on the root (EWMH); 0 when none.
    XID windowManager() const
    {
        const auto check = property (root(), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
        return check.size() >= sizeof (long) ? clientOf (*reinterpret_cast<const unsigned long*> (check.data())) : 0;
    }

    std::string describe (::Window window, const char* what) const
    {
        std::ostringstream line;
        line << "\n  0x" << std::hex << window << std::dec;

        const auto utf8 = X11Symbols::getInstance()->xInternAtom (display, "UTF8_STRING", True);
        auto title = property (window, "_NET_WM_NAME", utf8 != 0 ? utf8 : AnyPropertyType);
        if (title.empty())
            title = property (window, "WM_NAME", AnyPropertyType);
        if (! title.empty())
            line << " \"" << std::string (title.begin(), title.end()) << "\"";

        const auto pid = property (window, "_NET_WM_PID", XA_CARDINAL);
        if (pid.size() >= sizeof (long))
            line << " of process " << *reinterpret_cast<const long*> (pid.data());

        line << (isViewable (window) ? ", shown" : ", hidden") << ": " << what;
        return line.str();
    }

    ::Display* const display;
};

enum class Count
{
    othersOnly,
    ownShownToo,
};

// One line for each top-level window that the display should no longer hold: each window of
// another client (with ownShownToo each shown one), each frame that holds one or nothing, and
// with ownShownToo each shown window of this process and each frame around one.
std::string findLeftovers (const Probe& probe, Count count)
{
    auto* x = X11Symbols::getInstance();
    auto* display = juceDisplay();

    // What this process asked for so far has reached the server.
    {
        const ScopedXLock lock;
        x->xSync (display, False);
    }

    std::set<XID> ours { probe.clientOf (display->resource_base), probe.clientOf (probe.display->resource_base) };
    ours.insert (clientsOfThisProcess().begin(), clientsOfThisProcess().end());
    const auto isOurs = [&] (::Window window)
    { return ours.count (probe.clientOf (window)) > 0; };

    std::string found;
    // Nothing may come or go during the walk.
    x->xGrabServer (probe.display);
    const auto manager = probe.windowManager();

    for (const auto window : probe.childrenOf (probe.root()))
    {
        if (isOurs (window))
        {
            if (count == Count::ownShownToo && probe.isViewable (window))
                found += probe.describe (window, "shown by this process");
            continue;
        }

        // Hidden ones count at the start only: once a test is over, those of a plug-in's JUCE,
        // which has a connection of its own, stay as long as the process.
        if (manager == 0 || probe.clientOf (window) != manager)
        {
            if (count == Count::othersOnly || probe.isViewable (window))
                found += probe.describe (window, "a window of another client");
            continue;
        }

        // The window manager's own: a frame holds the window that it manages.
        const auto framed = probe.childrenOf (window);
        if (framed.empty() && probe.isViewable (window))
            found += probe.describe (window, "a frame that the window manager has yet to remove");

        for (const auto inside : framed)
        {
            if (! isOurs (inside) && probe.clientOf (inside) != manager)
                found += probe.describe (inside, "a window of another client, in a frame");
            else if (isOurs (inside) && count == Count::ownShownToo)
                found += probe.describe (inside, "shown by this process, in a frame");
        }
    }

    x->xUngrabServer (probe.display);
    x->xSync (probe.display, False);
    return found;
}

// Once every window that this process showed is gone, those of other clients that are left are
// this process's too: a plug-in's JUCE, with a connection of its own, keeps its hidden windows.
void rememberClientsLeftBehind (const Probe& probe)
{
    auto* x = X11Symbols::getInstance();
    x->xGrabServer (probe.display);
    const auto manager = probe.windowManager();

    for (const auto window : probe.childrenOf (probe.root()))
        if (const auto client = probe.clientOf (window); client != manager && client != probe.clientOf (probe.display->resource_base))
            clientsOfThisProcess().insert (client);

    x->xUngrabServer (probe.display);
    x->xSync (probe.display, False);
}

bool isViewable (juce::ComponentPeer& peer)
{
    XWindowAttributes attributes {};
    const ScopedXLock lock;
    return X11Symbols::getInstance()->xGetWindowAttributes (juceDisplay(), reinterpret_cast<::Window> (peer.getNativeHandle()), &attributes) != 0
           && attributes.map_state == IsViewable;
}
} // namespace

std::string waitForNoWindowOfAnotherClient()
{
    if (! isTheTestsOwnDisplay())
        return {};

    const Probe probe;
    if (! probe.isOpen())
        return {};

    std::string found;
    dispatchUntil ([&]
                   {
                       found = findLeftovers (probe, Count::othersOnly);
                       return found.empty(); });
    return found;
}

OnScreenSession::OnScreenSession()
{
    if (! isTheTestsOwnDisplay())
        return;

    {
        // Where Xvfb starts it, in the middle of the screen: no test puts a window there that
        // the window manager would give the focus to as the window appears under it.
        const Probe probe;
        if (! probe.isOpen())
            return;
        auto* x = X11Symbols::getInstance();
        const auto screen = x->xDefaultScreen (probe.display);
        x->xWarpPointer (probe.display, 0, probe.root(), 0, 0, 0, 0, x->xDisplayWidth (probe.display, screen) / 2, x->xDisplayHeight (probe.display, screen) / 2);
        x->xSync (probe.display, False);
    }

    leftAtStart = waitForNoWindowOfAnotherClient();
}

OnScreenSession::~OnScreenSession()
{
    if (! isTheTestsOwnDisplay())
        return;

    // Menus are this process's windows too.
    juce::PopupMenu::dismissAllActiveMenus();

    const Probe probe;
    if (! probe.isOpen())
        return;

    std::string found;
    if (! dispatchUntil ([&]
                         {
                             found = findLeftovers (probe, Count::ownShownToo);
                             return found.empty(); }))
        ADD_FAILURE() << "still on the display after the test:" << found;

    rememberClientsLeftBehind (probe);
}

bool deliverDisplayEvents()
{
    auto* display = juceDisplay();
    if (display == nullptr)
        return true;

    auto* x = X11Symbols::getInstance();
    {
        const ScopedXLock lock;
        x->xSync (display, False);
        if (x->xEventsQueued (display, QueuedAlready) == 0)
            return true;
    }

    // JUCE reads its connection when the connection has data: events that Xlib has already read
    // wait for the next that comes. A message to JUCE's own hidden window is that next one.
    return dispatchUntil ([&]
                          {
                              const ScopedXLock lock;
                              if (x->xEventsQueued (display, QueuedAlready) == 0)
                                  return true;

                              XEvent wake {};
                              wake.xclient.type = ClientMessage;
                              wake.xclient.display = display;
                              wake.xclient.window = juce::juce_messageWindowHandle;
                              wake.xclient.message_type = x->xInternAtom (display, "MORVETTA_TEST_WAKE", False);
                              wake.xclient.format = 32;
                              x->xSendEvent (display, juce::juce_messageWindowHandle, False, NoEventMask, &wake);
                              x->xFlush (display);
                              return false; });
}

bool waitUntilShown (juce::Component& window)
{
    return dispatchUntil ([&]
                          {
                              auto* peer = window.getPeer();
                              return peer != nullptr && isViewable (*peer) && deliverDisplayEvents(); });
}

bool waitUntilFocused (juce::Component& window)
{
    return dispatchUntil ([&]
                          {
                              auto* peer = window.getPeer();
                              if (peer == nullptr || ! isViewable (*peer))
                                  return false;

                              if (! peer->isFocused())
                              {
                                  peer->grabFocus();
                                  return false;
                              }

                              // The focus events that JUCE has yet to handle would move the keyboard
                              // focus again later.
                              if (! deliverDisplayEvents() || ! peer->isFocused())
                                  return false;

                              auto* focused = juce::Component::getCurrentlyFocusedComponent();
                              if (focused != &window && ! window.isParentOf (focused))
                              {
                                  window.grabKeyboardFocus();
                                  return false;
                              }
                              return true; });
}
