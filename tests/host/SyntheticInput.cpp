/*
 * Sends pointer and key events to the X server over one connection and asks the same server about
 * focus, window ancestry and screen contents. open() makes the connection and hands it to the
 * object, whose destructor closes it, so the methods use it without a null check. Clicks and wheel
 * turns move the pointer first, since a button event lands wherever the pointer is. Each action
 * ends with XSync, which returns once the server has handled the requests, not once the receiving
 * program has reacted.
 */
#include "host/SyntheticInput.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
// The connection's resource mask, which tells whose a window is.
#include <X11/Xlibint.h>

struct SyntheticInput::Connection
{
    Display* display = nullptr;
};

std::unique_ptr<SyntheticInput> SyntheticInput::open()
{
    auto* display = XOpenDisplay (nullptr);

    if (display == nullptr)
        return nullptr;

    int eventBase = 0, errorBase = 0, major = 0, minor = 0;

    if (XTestQueryExtension (display, &eventBase, &errorBase, &major, &minor) == 0)
    {
        // No object owns the display yet, so this path closes it itself.
        XCloseDisplay (display);
        return nullptr;
    }

    auto connection = std::make_unique<Connection>();
    connection->display = display;
    return std::unique_ptr<SyntheticInput> (new SyntheticInput (std::move (connection)));
}

SyntheticInput::SyntheticInput (std::unique_ptr<Connection> c)
    : connection (std::move (c))
{
}

SyntheticInput::~SyntheticInput()
{
    XCloseDisplay (connection->display);
}

void SyntheticInput::moveTo (int x, int y)
{
    XTestFakeMotionEvent (connection->display, -1, x, y, CurrentTime);
    XSync (connection->display, False);
}

void SyntheticInput::pressButton (unsigned int button)
{
    XTestFakeButtonEvent (connection->display, button, True, CurrentTime);
    XTestFakeButtonEvent (connection->display, button, False, CurrentTime);
    XSync (connection->display, False);
}

void SyntheticInput::click (int x, int y)
{
    moveTo (x, y);
    pressButton (Button1);
}

void SyntheticInput::turnWheel (int x, int y, bool up)
{
    moveTo (x, y);
    pressButton (up ? Button4 : Button5);
}

void SyntheticInput::pressKeys (std::initializer_list<const char*> keyNames)
{
    for (const auto* name : keyNames)
    {
        // Only the key itself is pressed, without Shift, so "A" presses the same key as "a".
        const auto code = XKeysymToKeycode (connection->display, XStringToKeysym (name));
        XTestFakeKeyEvent (connection->display, code, True, CurrentTime);
        XTestFakeKeyEvent (connection->display, code, False, CurrentTime);
    }

    XSync (connection->display, False);
}

unsigned long SyntheticInput::focusWindow() const
{
    Window focus = None;
    int revert = 0;
    XGetInputFocus (connection->display, &focus, &revert);
    return focus;
}

bool SyntheticInput::isInside (unsigned long window, unsigned long ancestor) const
{
    // PointerRoot and None name no window.
    for (auto current = static_cast<Window> (window); current > PointerRoot;)
    {
        if (current == ancestor)
            return true;

        Window root = None, parent = None;
        Window* children = nullptr;
        unsigned int numChildren = 0;

        if (XQueryTree (connection->display, current, &root, &parent, &children, &numChildren) == 0)
            return false;

        if (children != nullptr)
            XFree (children);

        // A top-level window's parent is the root, which ends the walk: the root counts as an
        // ancestor only of itself.
        current = parent == root ? None : parent;
    }

    return false;
}

bool SyntheticInput::keysGoToAnotherClientInside (unsigned long window) const
{
    const auto focus = focusWindow();
    // The mask covers the bits a client numbers its own resources with; the rest identifies the
    // client. With mask 0x1fffff, 0x2400007 gives 0x2400000 and 0x2600003 gives 0x2600000: two
    // clients.
    const auto clientOf = [mask = connection->display->resource_mask] (unsigned long id)
    { return id & ~mask; };
    return isInside (focus, window) && clientOf (focus) != clientOf (window);
}

std::uint64_t SyntheticInput::pictureDigest (int x, int y, int width, int height) const
{
    auto* display = connection->display;
    // The area must lie within the screen, or the server answers with a BadMatch error.
    auto* image = XGetImage (display, DefaultRootWindow (display), x, y, static_cast<unsigned int> (width), static_cast<unsigned int> (height), AllPlanes, ZPixmap);

    if (image == nullptr)
        return 0;

    // FNV-1a over the pixels.
    std::uint64_t digest = 14695981039346656037ull;

    for (int row = 0; row < image->height; ++row)
        for (int column = 0; column < image->width; ++column)
            digest = (digest ^ XGetPixel (image, column, row)) * 1099511628211ull;

    XDestroyImage (image);
    return digest;
}
