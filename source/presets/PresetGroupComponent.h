#pragma once

#include "lookandfeel/TelkButton.h"
#include "lookandfeel/TelkGroupComponent.h"
#include "presets/PresetComboBox.h"
#include "presets/TelkPresetUAccess.h"

#include <functional>
#include <optional>

// The preset bar: a group and a preset selector, each between previous and next buttons,
// a save button and a button that reveals the preset folder. It keeps no preset state of
// its own beyond what its selectors show; everything goes through the preset access.
class PresetGroupComponent : public juce::GroupComponent
    , public juce::Button::Listener
    , public juce::ComboBox::Listener
{
public:
    static const juce::String EMPTY_GROUP_ITEM;

    // Asks the user for the name to save under; no answer means cancel. The bar's
    // default asks in a modal dialog; tests answer without one.
    using NameQuestion = std::function<std::optional<juce::String> (juce::Component& bar)>;

    explicit PresetGroupComponent (TelkPresetUAccess* presetAccess);
    ~PresetGroupComponent() override;

    void resized() override;
    void buttonClicked (juce::Button* button) override;
    void comboBoxChanged (juce::ComboBox* comboBox) override;
    void updatePresetComboOptions();

    void setNameQuestion (NameQuestion question) { nameQuestion = std::move (question); }
    static std::optional<juce::String> askInDialog (juce::Component& bar);
    // Asks until the answer is a name a preset can be saved under, or none; a refused
    // name is explained through the preset messages and the question asked again.
    static std::optional<juce::String> askUntilNamed (const std::function<std::optional<juce::String>()>& askOnce);

    juce::ComboBox& getGroupCombo() noexcept { return groupCombo; }
    juce::ComboBox& getPresetCombo() noexcept { return presetCombo; }
    juce::Button& getPreviousGroupButton() noexcept { return previousGroupButton; }
    juce::Button& getNextGroupButton() noexcept { return nextGroupButton; }
    juce::Button& getPreviousPresetButton() noexcept { return previousPresetButton; }
    juce::Button& getNextPresetButton() noexcept { return nextPresetButton; }
    juce::Button& getSaveButton() noexcept { return saveButton; }
    juce::Button& getFolderButton() noexcept { return folderButton; }
    juce::GroupComponent& getGroupBox() noexcept { return groupBox; }
    juce::GroupComponent& getPresetBox() noexcept { return presetBox; }

private:
    enum class Step
    {
        previous,
        next
    };

    static void selectNeighbour (juce::ComboBox& combo, Step step);
    juce::StringArray presetNamesOfShownGroup();
    void refillGroups();
    void refillPresets();
    void loadShownPreset();
    void showCurrentPreset();
    void saveUnderChosenName();

    TelkGroupComponent groupBox { "presetGroup", "Group" };
    TelkButton previousGroupButton { {}, TelkIcons::ArrowLeft };
    PresetComboBox groupCombo { "group" };
    TelkButton nextGroupButton { {}, TelkIcons::ArrowRight };
    TelkGroupComponent presetBox { "preset", "Preset" };
    TelkButton previousPresetButton { {}, TelkIcons::ArrowLeft };
    PresetComboBox presetCombo { "preset" };
    TelkButton nextPresetButton { {}, TelkIcons::ArrowRight };
    TelkButton saveButton { {}, TelkIcons::SaveTray };
    TelkButton folderButton { {}, TelkIcons::Blade };
    TelkPresetUAccess* presetAccess;
    NameQuestion nameQuestion { askInDialog };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetGroupComponent)
};
