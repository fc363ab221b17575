/*
 * Checks the outlines that TelkIcons returns for its ids, by their bounds and by points that must
 * lie inside or outside the fill. Each test builds a TelkIcons of its own, so the order of the
 * tests does not matter.
 */
#include "lookandfeel/TelkIcons.h"

#include <gtest/gtest.h>

TEST (TelkIconsTest, ArrowRightIsTheMirrorOfArrowLeft)
{
    TelkIcons icons;
    const auto& left = icons.getIconPath (TelkIcons::ArrowLeft);
    const auto& right = icons.getIconPath (TelkIcons::ArrowRight);

    EXPECT_EQ (left.getBounds(), juce::Rectangle<float> (0.0f, 0.0f, 40.0f, 100.0f));
    EXPECT_EQ (right.getBounds(), left.getBounds());
    // Points are in the left arrow's coordinates, and 40 - x reflects them across its width. (5,
    // 50) is inside the left arrow and (35, 50) is not, so a right arrow that merely copied the
    // left would fail.
    const std::pair<juce::Point<float>, bool> probes[] { { { 5, 50 }, true }, { { 15, 50 }, true }, { { 25, 50 }, false }, { { 25, 20 }, true }, { { 35, 50 }, false } };
    for (const auto& [point, insideLeft] : probes)
    {
        EXPECT_EQ (left.contains (point), insideLeft);
        EXPECT_EQ (right.contains ({ 40.0f - point.x, point.y }), insideLeft);
    }
}

TEST (TelkIconsTest, HoldsEachOutlineAtItsSize)
{
    TelkIcons icons;
    const std::pair<TelkIcons::ButtonIcon, juce::Rectangle<float>> table[] {
        { TelkIcons::SaveTray, { 0, 0, 60, 65 } },
        { TelkIcons::Square, { 0, 0, 60, 60 } },
        { TelkIcons::Blade, { 10, 20, 170, 170 } },
        { TelkIcons::ForkedBlade, { 10, 10, 180, 180 } },
        { TelkIcons::BroadArrow, { 10, 10, 180, 180 } },
    };
    for (const auto& [icon, bounds] : table)
        EXPECT_EQ (icons.getIconPath (icon).getBounds(), bounds) << static_cast<int> (icon);

    // The tray's two parts: the arrow's tip is filled, the gap above the tray is not.
    EXPECT_TRUE (icons.getIconPath (TelkIcons::SaveTray).contains (30.0f, 40.0f));
    EXPECT_FALSE (icons.getIconPath (TelkIcons::SaveTray).contains (5.0f, 20.0f));
}

TEST (TelkIconsTest, UnknownIdsGiveAnEmptyOutline)
{
    TelkIcons icons;
    // Ids without an outline must give an empty path. 4 is tested as well as 0 and 42.
    for (const int id : { 0, 4, 42 })
        EXPECT_TRUE (icons.getIconPath (static_cast<TelkIcons::ButtonIcon> (id)).isEmpty()) << id;
}
