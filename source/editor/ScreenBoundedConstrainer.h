#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

// The resize corner's limits, and the screen's: dragged larger, the editor stops growing
// where the application window that holds it (the Standalone app's) would leave the
// display's usable area, so the corner stays within reach. The aspect ratio and the
// minimum size still hold. A size set directly rather than dragged is kept on screen the
// same way through keptOnScreen, and a first size through fittedToScreen.
class ScreenBoundedConstrainer : public juce::ComponentBoundsConstrainer
{
public:
    // The component whose sizes are checked: its window is the one kept on screen.
    explicit ScreenBoundedConstrainer (juce::Component& constrainedComponent);

    void checkBounds (juce::Rectangle<int>& bounds,
                      const juce::Rectangle<int>& previousBounds,
                      const juce::Rectangle<int>& limits,
                      bool isStretchingTop,
                      bool isStretchingLeft,
                      bool isStretchingBottom,
                      bool isStretchingRight) override;

    // The largest size the component can take at its place without its window leaving
    // the screen, while that window still holds the component at sizeInWindow; nothing
    // when it is not in an application window on screen.
    static std::optional<juce::Point<int>> roomOnScreen (const juce::Component& component, juce::Point<int> sizeInWindow);

    // The same wherever the window is placed: the largest size at which the whole window
    // fits the display's usable area.
    static std::optional<juce::Point<int>> roomAnywhereOnScreen (const juce::Component& component, juce::Point<int> sizeInWindow);

    // For a size already given to the component, which its window has yet to follow
    // (it still holds sizeInWindow): the bounds shrunk as a corner drag would shrink them,
    // or the same bounds where they fit.
    juce::Rectangle<int> keptOnScreen (juce::Rectangle<int> bounds, juce::Point<int> sizeInWindow) const;

    // As keptOnScreen, for a window not yet placed: the bounds shrunk until the whole
    // window fits the usable area, so that it can be placed inside it.
    juce::Rectangle<int> fittedToScreen (juce::Rectangle<int> bounds, juce::Point<int> sizeInWindow) const;

private:
    juce::Rectangle<int> shrunkToRoom (juce::Rectangle<int> bounds, std::optional<juce::Point<int>> room) const;

    juce::Component& constrained;
};
