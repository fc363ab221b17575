/*
 * Checks the fonts, paths, colours and widget properties of TelkLookAndFeel, along with the
 * widgets that are drawn or labelled through it. Some tests read its members directly; others
 * paint a component into an image and judge single pixels by thresholds, which leaves room for
 * shading and antialiasing. The lookups by property, such as the label font, go through the
 * component's property set, so the widget tests pin the values stored there.
 */
#include "lookandfeel/TelkLookAndFeel.h"
#include "lookandfeel/QorImageComponent.h"
#include "lookandfeel/TelkButton.h"
#include "lookandfeel/TelkGroupComponent.h"
#include "lookandfeel/TelkLogo.h"

#include <gtest/gtest.h>

namespace
{
constexpr float pi = juce::MathConstants<float>::pi;

// The component borrows the look-and-feel only while the snapshot is taken. Clearing it afterwards
// keeps the component from referring to an object that may be destroyed first. At scale 1.0 one
// image pixel is one component unit, so the tests can use component coordinates.
juce::Image paintedWith (TelkLookAndFeel& lookAndFeel, juce::Component& component)
{
    component.setLookAndFeel (&lookAndFeel);
    auto image = component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f);
    component.setLookAndFeel (nullptr);
    return image;
}
} // namespace

TEST (TelkLookAndFeelTest, LoadsTheEmbeddedTypefacesIntoItsFonts)
{
    TelkLookAndFeel lookAndFeel;

    ASSERT_NE (lookAndFeel.bodyTypeface, nullptr);
    ASSERT_NE (lookAndFeel.titleTypeface, nullptr);
    EXPECT_EQ (lookAndFeel.bodyTypeface->getName(), "Noto Sans");
    EXPECT_EQ (lookAndFeel.bodyTypeface->getStyle(), "Condensed SemiBold");
    EXPECT_EQ (lookAndFeel.titleTypeface->getName(), "Berenika");
    const std::pair<const juce::Font*, float> fonts[] {
        { &lookAndFeel.titleFont, 32.0f },
        { &lookAndFeel.headingFont, 15.0f },
        { &lookAndFeel.labelFont, 13.0f },
        { &lookAndFeel.smallLabelFont, 11.0f }
    };
    for (const auto& [font, pointHeight] : fonts)
    {
        // Setting the same point height again must leave the height unchanged, which shows that
        // the font already has that size in points and not in JUCE's own height units.
        EXPECT_NEAR (font->withPointHeight (pointHeight).getHeight(), font->getHeight(), 1.0e-4f);
        EXPECT_GT (font->getStringWidthFloat ("Morvetta"), 0.0f);
    }
    EXPECT_EQ (lookAndFeel.titleFont.getTypefaceName(), "Berenika");
}

TEST (TelkLookAndFeelTest, EmblemFillsItsBox)
{
    TelkLookAndFeel lookAndFeel;
    const auto bounds = lookAndFeel.emblemPath.getBounds();

    EXPECT_NEAR (bounds.getX(), 221.05f, 0.01f);
    EXPECT_NEAR (bounds.getRight(), 708.65f, 0.01f);
    EXPECT_NEAR (bounds.getY(), 385.9f, 0.01f);
    EXPECT_NEAR (bounds.getBottom(), 685.8f, 0.01f);
    // With non-zero winding, overlapping parts drawn in the same direction stay filled; the
    // even-odd rule would cut holes where they cross.
    EXPECT_TRUE (lookAndFeel.emblemPath.isUsingNonZeroWinding());
}

TEST (TelkLookAndFeelTest, PointerHalvesAreLitFromFixedAngles)
{
    struct Case
    {
        float lightAngle;
        float angle;
        int grey;
    };
    // The grey is 96 when the pointer is at the light's angle, 58 one radian away and 0 about two
    // and a half radians away. For example 43 pi / 16 is about 8.44, and 5.9 lies 2.54 from it.
    const Case cases[] {
        { 43.0f * pi / 16.0f, 43.0f * pi / 16.0f, 96 },
        { 43.0f * pi / 16.0f, 5.9f, 0 },
        { 29.0f * pi / 16.0f, 8.25f, 0 },
        { 29.0f * pi / 16.0f, 29.0f * pi / 16.0f, 96 },
        { 43.0f * pi / 16.0f, 43.0f * pi / 16.0f - 1.0f, 58 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (TelkLookAndFeel::pointerGreyLevel (c.lightAngle, c.angle), c.grey) << c.angle;

    TelkLookAndFeel lookAndFeel;
    EXPECT_FLOAT_EQ (lookAndFeel.leftLightAngle, 43.0f * pi / 16.0f);
    EXPECT_FLOAT_EQ (lookAndFeel.rightLightAngle, 29.0f * pi / 16.0f);
    // The halves mirror each other about x = 0: the right spans 10 to 35 and the left -35 to -10,
    // both from y = -190 to -98.
    EXPECT_EQ (lookAndFeel.pointerRightPath.getBounds(), juce::Rectangle<float> (10.0f, -190.0f, 25.0f, 92.0f));
    EXPECT_EQ (lookAndFeel.pointerLeftPath.getBounds(), juce::Rectangle<float> (-35.0f, -190.0f, 25.0f, 92.0f));
}

TEST (TelkLookAndFeelTest, LabelsMarkedSmallGetTheSmallFont)
{
    TelkLookAndFeel lookAndFeel;
    juce::Label label;
    EXPECT_EQ (lookAndFeel.getLabelFont (label), lookAndFeel.labelFont);
    label.getProperties().set (TelkLookAndFeel::LABEL_TEXT_SIZE, 1);
    EXPECT_EQ (lookAndFeel.getLabelFont (label), lookAndFeel.smallLabelFont);
    // A stored 0 must act like a missing property, so the value decides and not its mere presence.
    label.getProperties().set (TelkLookAndFeel::LABEL_TEXT_SIZE, 0);
    EXPECT_EQ (lookAndFeel.getLabelFont (label), lookAndFeel.labelFont);
}

TEST (TelkLookAndFeelTest, ActivityRingShowsOnlyWithAnOpaqueEnoughColour)
{
    TelkLookAndFeel lookAndFeel;
    juce::Slider knob (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    // At 100 pixels for 400 units the radii 170 and 185 become 42.5 and 46.25. Straight above the
    // centre at 50 the ring then covers y from 3.75 to 7.5, which includes row 6.
    knob.setBounds (0, 0, 100, 100);
    // The ring lies between the body (radius 170 of 400) and its edge (185): pixel 10.
    const auto ringPixel = [&]
    { return paintedWith (lookAndFeel, knob).getPixelAt (50, 6); };

    // Both colours have the same red, green and blue and differ only in alpha, so a change in the
    // pixel can only come from the opacity.
    knob.setColour (juce::Slider::backgroundColourId, juce::Colour (0x00FF4500));
    const auto unlit = ringPixel();
    knob.setColour (juce::Slider::backgroundColourId, juce::Colour (0xFFFF4500));
    const auto lit = ringPixel();

    EXPECT_LT (unlit.getRed(), 0x40);
    EXPECT_GT (lit.getRed(), 0xC0);
    EXPECT_LT (lit.getBlue(), 0x40);
}

TEST (TelkLookAndFeelTest, BrandedWidgetsCarryTheirStyles)
{
    TelkButton button ({}, TelkIcons::SaveTray);
    TelkGroupComponent group ("preset", "Preset");

    // The icon travels as a plain integer, so the number behind SaveTray is part of what the
    // painting code relies on.
    EXPECT_EQ (button.getProperties()[TelkLookAndFeel::BUTTON_ICON], juce::var (3));
    EXPECT_EQ (button.getProperties()[TelkLookAndFeel::BUTTON_COLOUR], juce::var (0));
    EXPECT_EQ (button.getStyle(), juce::DrawableButton::ImageFitted);
    EXPECT_EQ (group.getProperties()[TelkLookAndFeel::GROUP_TYPE], juce::var (3));
    EXPECT_EQ (group.getText(), "Preset");
}

TEST (TelkLookAndFeelTest, LightButtonFaceIsBeigeWithADarkIcon)
{
    TelkLookAndFeel lookAndFeel;
    TelkButton button ({}, TelkIcons::SaveTray);
    button.setBounds (0, 0, 36, 36);

    // The tray is fitted into (5, 5, 26, 26): 24 x 26 from x = 6; its arrow's shaft runs
    // down the middle from the top, and its top-left corner is bare face.
    const auto image = paintedWith (lookAndFeel, button);
    // The 60 x 65 outline is scaled by 26 / 65 = 0.4 and starts at (6, 5). Pixel (7, 7) is
    // therefore about (2.5, 5) in the outline, beside the arrow, and (18, 10) is (30, 12.5), on
    // its shaft.
    const auto face = image.getPixelAt (7, 7);
    const auto icon = image.getPixelAt (18, 10);

    EXPECT_GT (face.getBrightness(), 0.55f);
    EXPECT_LT (icon.getBrightness(), 0.4f);
}

TEST (TelkLookAndFeelTest, LogoFitsItsEmblemOnceAndOpensTheMakersSite)
{
    TelkLogo logo;
    logo.setSize (60, 45);
    const auto fitted = logo.getEmblem().getBounds();
    // setSize has already run resized once. A second run at the same size must not scale or move
    // the emblem again.
    logo.resized();

    EXPECT_EQ (logo.getEmblem().getBounds(), fitted);
    EXPECT_NEAR (fitted.getHeight(), 35.0f, 1.0e-3f);
    EXPECT_NEAR (fitted.getCentreX(), 30.0f, 1.0e-3f);
    EXPECT_EQ (logo.getUrl().toString (false), juce::String ("https://www.telkdsp.com"));
}

TEST (TelkLookAndFeelTest, PartnerImageIsTheEmbeddedLogo)
{
    QorImageComponent partner;

    ASSERT_TRUE (partner.getImage().isValid());
    EXPECT_EQ (partner.getImage().getBounds(), juce::Rectangle<int> (0, 0, 140, 83));
    // The component has its size without any setSize here. 100 x 60 stays close to the image's
    // shape, since 100 * 83 / 140 is about 59.3.
    EXPECT_EQ (partner.getBounds().getWidth(), 100);
    EXPECT_EQ (partner.getBounds().getHeight(), 60);
}
