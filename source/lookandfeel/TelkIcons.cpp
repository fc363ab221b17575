/*
 * Builds the table of icon outlines once, in the constructor, from lists of corner points that are
 * joined in order and closed.
 */
#include "lookandfeel/TelkIcons.h"

namespace
{
// The list must hold at least one point, since the first is read before the loop tests for the
// end.
juce::Path closedOutline (std::initializer_list<juce::Point<float>> points)
{
    juce::Path path;
    auto point = points.begin();
    path.startNewSubPath (*point);
    while (++point != points.end())
        path.lineTo (*point);
    path.closeSubPath();
    return path;
}

juce::Path mirroredInItsBounds (const juce::Path& path)
{
    const auto bounds = path.getBounds();
    auto mirrored = path;
    // x becomes width - x. The left arrow spans 0 to 40, so its tip at 0 moves to 40; the result
    // keeps the same bounds because the outline starts at x 0.
    mirrored.applyTransform (juce::AffineTransform (-1.0f, 0.0f, bounds.getRight() - bounds.getX(), 0.0f, 1.0f, 0.0f));
    return mirrored;
}

juce::Path saveTray()
{
    // Two separate shapes in one path: the tray, then an arrow pointing down into it. The arrow's
    // tip at y 45 stays clear of the tray floor at y 55.
    auto path = closedOutline ({ { 0, 35 }, { 10, 40 }, { 10, 55 }, { 50, 55 }, { 50, 40 }, { 60, 35 }, { 60, 65 }, { 0, 65 } });
    path.addPath (closedOutline ({ { 30, 45 }, { 10, 20 }, { 25, 25 }, { 25, 0 }, { 35, 0 }, { 35, 25 }, { 50, 20 } }));
    return path;
}
} // namespace

TelkIcons::TelkIcons()
{
    const auto arrowLeft = closedOutline ({ { 0, 50 }, { 30, 100 }, { 40, 100 }, { 20, 50 }, { 40, 0 }, { 30, 0 } });
    iconPaths[ArrowLeft] = arrowLeft;
    iconPaths[ArrowRight] = mirroredInItsBounds (arrowLeft);
    iconPaths[SaveTray] = saveTray();
    iconPaths[Square] = closedOutline ({ { 0, 0 }, { 60, 0 }, { 60, 60 }, { 0, 60 } });
    iconPaths[Blade] = closedOutline ({ { 10, 160 }, { 30, 130 }, { 50, 130 }, { 160, 20 }, { 170, 20 }, { 180, 30 }, { 180, 40 }, { 70, 150 }, { 70, 170 }, { 40, 190 }, { 40, 180 }, { 50, 170 }, { 50, 150 }, { 30, 150 }, { 20, 160 } });
    iconPaths[ForkedBlade] = closedOutline ({ { 10, 160 }, { 30, 130 }, { 50, 130 }, { 130, 50 }, { 130, 30 }, { 160, 10 }, { 160, 20 }, { 150, 30 }, { 150, 50 }, { 170, 50 }, { 180, 40 }, { 190, 40 }, { 170, 70 }, { 150, 70 }, { 70, 150 }, { 70, 170 }, { 40, 190 }, { 40, 180 }, { 50, 170 }, { 50, 150 }, { 30, 150 }, { 20, 160 } });
    iconPaths[BroadArrow] = closedOutline ({ { 10, 130 }, { 50, 70 }, { 90, 70 }, { 150, 10 }, { 160, 30 }, { 180, 30 }, { 190, 50 }, { 130, 110 }, { 130, 150 }, { 70, 190 }, { 70, 170 }, { 90, 150 }, { 90, 110 }, { 50, 110 }, { 30, 130 } });
}
