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
} // namespace

std::optional<juce::Point<int>> ScreenBoundedConstrainer::roomOnScreen (const juce::Component& component, juce::Point<int> sizeInWindow)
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
    const auto spareWidth = display->userArea.getRight() - window.getRight();
    const auto spareHeight = display->userArea.getBottom() - window.getBottom();

    return juce::Point<int> { sizeInWindow.x + static_cast<int> (std::floor (spareWidth / widthScale)),
                              sizeInWindow.y + static_cast<int> (std::floor (spareHeight / heightScale)) };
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
    if (const auto room = roomOnScreen (constrained, sizeInWindow))
        shrinkToRoom (bounds, *room);

    return bounds;
}

// Keeps the aspect ratio and the top-left corner; the minimum size wins over a screen
// too small for it.
void ScreenBoundedConstrainer::shrinkToRoom (juce::Rectangle<int>& bounds, juce::Point<int> roomLeft) const
{
    if (bounds.getWidth() <= roomLeft.x && bounds.getHeight() <= roomLeft.y)
        return;

    const auto ratio = getFixedAspectRatio() > 0.0 ? getFixedAspectRatio() : static_cast<double> (bounds.getWidth()) / bounds.getHeight();
    auto height = juce::jmin (roomLeft.y, static_cast<int> (roomLeft.x / ratio));
    while (height > 0 && juce::roundToInt (height * ratio) > roomLeft.x)
        --height;

    const auto width = juce::roundToInt (height * ratio);
    bounds.setSize (juce::jmax (getMinimumWidth(), width), juce::jmax (getMinimumHeight(), height));
}
