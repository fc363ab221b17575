/*
 * Draws the icon off screen in two layers, a gradient-filled rounded square and then the logo
 * component painted over it.
 */
#include "docs/AppIcon.h"

#include "lookandfeel/TelkLogo.h"
#include "lookandfeel/TelkLookAndFeel.h"

namespace morvetta::docs
{

juce::Image drawAppIcon (int size)
{
    juce::Image icon (juce::Image::ARGB, size, size, true);
    juce::Graphics g (icon);
    const TelkLookAndFeel lookAndFeel;
    // At size 256 the margin is 8, the square 240 wide with corners of 40, and the logo's box 180.
    const auto area = icon.getBounds().toFloat().reduced (static_cast<float> (size) / 32.0f);
    g.setGradientFill (juce::ColourGradient (lookAndFeel.backgroundLowColour, area.getBottomLeft(), lookAndFeel.backgroundHighColour, area.getTopRight(), false));
    g.fillRoundedRectangle (area, area.getWidth() / 6.0f);

    TelkLogo logo;
    logo.setBounds (area.reduced (area.getWidth() / 8.0f).getSmallestIntegerContainer());
    g.setOrigin (logo.getPosition());
    logo.paintEntireComponent (g, false);
    return icon;
}

} // namespace morvetta::docs
