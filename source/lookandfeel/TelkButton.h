#pragma once

#include "lookandfeel/TelkIcons.h"

#include <juce_gui_basics/juce_gui_basics.h>

// An icon button whose face and icon are drawn entirely by TelkLookAndFeel.
class TelkButton : public juce::DrawableButton
{
public:
    TelkButton (const juce::String& name, TelkIcons::ButtonIcon icon);
};
