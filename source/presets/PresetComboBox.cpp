#include "presets/PresetComboBox.h"

void PresetComboBox::showPopup()
{
    if (onMenuOpening != nullptr)
        onMenuOpening();

    // The menu tells only a change of selection; an item's own action runs whenever it is
    // chosen, so the item that was selected tells its choice itself.
    const auto selectedId = getSelectedId();

    for (juce::PopupMenu::MenuItemIterator items (*getRootMenu(), true); items.next();)
    {
        auto& item = items.getItem();
        item.action = nullptr;

        if (item.itemID != 0 && item.itemID == selectedId)
            item.action = [box = SafePointer<PresetComboBox> (this)]
            {
                if (box != nullptr && box->onChosenAgain != nullptr)
                    box->onChosenAgain();
            };
    }

    juce::ComboBox::showPopup();
}
