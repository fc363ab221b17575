#include "editor/ScreenBoundedConstrainer.h"

namespace
{
// The window as the screen shows it: with the frame that the window manager draws.
juce::Rectangle<int> windowOnScreen (const juce::Component& topLevel)
{
    auto bounds = topLevel.getScreenBounds();

    if (auto* peer = topLevel.getPeer())
        if (const auto frame = peer->getFrameSizeIfPresent())
            bounds = frame->addedTo (bounds);

    return bounds;
}

// A window of the app's own, as the Standalone app shows; inside a plug-in host the
// editor sits in the host's window, whose place and size the host manages.
bool isApplicationWindow (const juce::Component& topLevel)
{
    const auto* peer = topLevel.getPeer();
    return peer != nullptr && (peer->getStyleFlags() & juce::ComponentPeer::windowAppearsOnTaskbar) != 0;
}

// The room for the component given what its window leaves spare on the display's usable
// area; nothing when it is not in an application window on screen.
template<typename SpareRoom>
std::optional<juce::Point<int>> roomFor (const juce::Component& component, juce::Point<int> sizeInWindow, SpareRoom spareRoom)
{
    const auto* topLevel = component.getTopLevelComponent();

    if (! isApplicationWindow (*topLevel) || component.getWidth() <= 0 || component.getHeight() <= 0)
        return std::nullopt;

    const auto window = windowOnScreen (*topLevel);
    const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (window);

    if (display == nullptr)
        return std::nullopt;

    // The window grows with the component, in screen pixels, whatever transform lies between.
    const auto shown = component.getScreenBounds();
    const auto widthScale = static_cast<double> (shown.getWidth()) / component.getWidth();
    const auto heightScale = static_cast<double> (shown.getHeight()) / component.getHeight();
    const juce::Point<int> spare = spareRoom (window, display->userArea);

    return juce::Point<int> { sizeInWindow.x + static_cast<int> (std::floor (spare.x / widthScale)),
                              sizeInWindow.y + static_cast<int> (std::floor (spare.y / heightScale)) };
}
} // namespace

std::optional<juce::Point<int>> ScreenBoundedConstrainer::roomOnScreen (const juce::Component& component, juce::Point<int> sizeInWindow)
{
    return roomFor (component, sizeInWindow, [] (juce::Rectangle<int> window, juce::Rectangle<int> usable)
                    { return usable.getBottomRight() - window.getBottomRight(); });
}

std::optional<juce::Point<int>> ScreenBoundedConstrainer::roomAnywhereOnScreen (const juce::Component& component, juce::Point<int> sizeInWindow)
{
    return roomFor (component, sizeInWindow, [] (juce::Rectangle<int> window, juce::Rectangle<int> usable)
                    { return juce::Point<int> { usable.getWidth() - window.getWidth(), usable.getHeight() - window.getHeight() }; });
}

ScreenBoundedConstrainer::ScreenBoundedConstrainer (juce::Component& constrainedComponent)
    : constrained (constrainedComponent)
{
}

void ScreenBoundedConstrainer::checkBounds (juce::Rectangle<int>& bounds,
                                            const juce::Rectangle<int>& previousBounds,
                                            const juce::Rectangle<int>& limits,
                                            bool isStretchingTop,
                                            bool isStretchingLeft,
                                            bool isStretchingBottom,
                                            bool isStretchingRight)
{
    juce::ComponentBoundsConstrainer::checkBounds (bounds, previousBounds, limits, isStretchingTop, isStretchingLeft, isStretchingBottom, isStretchingRight);

    // Asked before the new size is applied, so the window still holds the current one.
    bounds = keptOnScreen (bounds, { previousBounds.getWidth(), previousBounds.getHeight() });
}

juce::Rectangle<int> ScreenBoundedConstrainer::keptOnScreen (juce::Rectangle<int> bounds, juce::Point<int> sizeInWindow) const
{
    return shrunkToRoom (bounds, roomOnScreen (constrained, sizeInWindow));
}

juce::Rectangle<int> ScreenBoundedConstrainer::fittedToScreen (juce::Rectangle<int> bounds, juce::Point<int> sizeInWindow) const
{
    return shrunkToRoom (bounds, roomAnywhereOnScreen (constrained, sizeInWindow));
}

// Keeps the aspect ratio and the top-left corner, and grows neither side of a restored
// size that has another ratio; the minimum size wins over a screen too small for it.
// Without room (no application window) the bounds stay as they are.
juce::Rectangle<int> ScreenBoundedConstrainer::shrunkToRoom (juce::Rectangle<int> bounds, std::optional<juce::Point<int>> room) const
{
    if (! room.has_value() || (bounds.getWidth() <= room->x && bounds.getHeight() <= room->y))
        return bounds;

    const auto widest = juce::jmin (room->x, bounds.getWidth());
    const auto ratio = getFixedAspectRatio() > 0.0 ? getFixedAspectRatio() : static_cast<double> (bounds.getWidth()) / bounds.getHeight();
    auto height = juce::jmin (room->y, bounds.getHeight(), static_cast<int> (widest / ratio));
    while (height > 0 && juce::roundToInt (height * ratio) > widest)
        --height;

    const auto width = juce::roundToInt (height * ratio);
    return bounds.withSize (juce::jmax (getMinimumWidth(), width), juce::jmax (getMinimumHeight(), height));
}
