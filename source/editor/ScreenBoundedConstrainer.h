#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

// The resize corner's limits, and the screen's: dragged larger, the editor stops growing
// where the application window that holds it (the Standalone app's) would leave the
// display's usable area, so the corner stays within reach. The aspect ratio and the
// minimum size still hold.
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
    // the screen; nothing when it is not in an application window on screen.
    static std::optional<juce::Point<int>> roomOnScreen (const juce::Component& component);

private:
    void shrinkToRoom (juce::Rectangle<int>& bounds, juce::Point<int> room) const;

    juce::Component& constrained;
};
