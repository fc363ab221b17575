#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// A selector of the preset bar. Its items are refilled each time its menu opens, so a
// file copied into the library meanwhile is there; and choosing the item that is already
// selected is told too, where a plain combo box sends nothing.
class PresetComboBox : public juce::ComboBox
{
public:
    using juce::ComboBox::ComboBox;

    // Refills the items; called before the menu shows them.
    std::function<void()> onMenuOpening;
    // The selected item was chosen again from the menu.
    std::function<void()> onChosenAgain;

    void showPopup() override;
};
