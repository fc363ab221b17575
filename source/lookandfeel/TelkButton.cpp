/*
 * Hands the icon and the light face to the look-and-feel as integer properties, which
 * drawDrawableButton reads when it paints.
 */
#include "lookandfeel/TelkButton.h"

#include "lookandfeel/TelkLookAndFeel.h"

TelkButton::TelkButton (const juce::String& name, TelkIcons::ButtonIcon icon)
    : juce::DrawableButton (name, juce::DrawableButton::ImageFitted)
{
    getProperties().set (TelkLookAndFeel::BUTTON_ICON, static_cast<int> (icon));
    getProperties().set (TelkLookAndFeel::BUTTON_COLOUR, static_cast<int> (TelkLookAndFeel::Light));
}
