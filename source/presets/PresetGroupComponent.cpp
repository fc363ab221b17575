#include "presets/PresetGroupComponent.h"

#include "lookandfeel/TelkLookAndFeel.h"
#include "presets/PresetMessages.h"

// Stands as the only item of a group without presets, so the preset list is not left blank.
const juce::String PresetGroupComponent::EMPTY_GROUP_ITEM ("-EMPTY-");

namespace
{
void fill (juce::ComboBox& combo, const juce::StringArray& names)
{
    // Ids start at 1 because a JUCE combo box keeps 0 for "nothing selected".
    for (int i = 0; i < names.size(); ++i)
        combo.addItem (names[i], i + 1);
}

// New items for a selector that keeps showing what it showed.
void refill (juce::ComboBox& combo, const juce::StringArray& names)
{
    // The text is taken before clear() wipes it. Setting it again selects the item of that name
    // under its new id; if the name is gone, the text still shows but no item is selected.
    const auto shown = combo.getText();
    combo.clear (juce::dontSendNotification);
    fill (combo, names);
    combo.setText (shown, juce::dontSendNotification);
}

// Left-to-right layout over the strip 8 px in from each side; a piece gets what is left
// when the strip runs out.
class Strip
{
public:
    explicit Strip (int width)
        : x (8), right (width - 8) {}

    juce::Rectangle<int> take (int width, int y, int height)
    {
        // The full row needs 499 px, so a bar of 515 px shows it whole. At 480 px the strip ends
        // at 472 and the folder button, starting at 471, gets 1 px.
        const int taken = juce::jlimit (0, width, right - x);
        const juce::Rectangle<int> piece (x, y, taken, juce::jmax (0, height));
        x += taken;
        return piece;
    }

    // Limited like take(), so x does not pass the right edge and later pieces come out with zero
    // width.
    void skip (int width) { x += juce::jlimit (0, width, right - x); }

private:
    int x;
    const int right;
};

// The file name would be ".tkp", "   .tkp" or "...tkp": listed as nothing, as blanks, or
// not at all, since "." and ".." lead out of a folder.
bool isSavableName (const juce::String& name)
{
    const auto fileName = juce::File::createLegalFileName (name);
    return fileName.trim().isNotEmpty() && fileName != "." && fileName != "..";
}

juce::Rectangle<int> comboInside (juce::Rectangle<int> frame, int barHeight)
{
    // In a bar 60 px high the combo starts at y 16 and is 38 px high, which leaves 6 px below it.
    // At 22 px or less its height is zero.
    return { frame.getX() + 3, 6 + juce::jmin (barHeight, 10), juce::jmax (0, frame.getWidth() - 6), juce::jmax (0, barHeight - 10 - 12) };
}
} // namespace

PresetGroupComponent::PresetGroupComponent (TelkPresetUAccess* presetAccessToUse)
    : presetAccess (presetAccessToUse)
{
    getProperties().set (TelkLookAndFeel::GROUP_TYPE, static_cast<int> (TelkLookAndFeel::GreyPanel));

    groupBox.setTextLabelPosition (juce::Justification::centred);
    presetBox.setTextLabelPosition (juce::Justification::centred);
    for (juce::Component* child : std::initializer_list<juce::Component*> { &groupBox, &previousGroupButton, &groupCombo, &nextGroupButton, &presetBox, &previousPresetButton, &presetCombo, &nextPresetButton, &saveButton, &folderButton })
        addAndMakeVisible (child);

    // Tab visits the controls left to right as they stand; their heights differ, so the
    // order is given rather than left to their positions.
    int focusOrder = 0;
    for (juce::Component* control : std::initializer_list<juce::Component*> { &previousGroupButton, &groupCombo, &nextGroupButton, &previousPresetButton, &presetCombo, &nextPresetButton, &saveButton, &folderButton })
    {
        control->setWantsKeyboardFocus (true);
        control->setHasFocusOutline (true);
        // Counted from 1, since JUCE takes 0 as no explicit order.
        control->setExplicitFocusOrder (++focusOrder);
    }

    for (auto* button : { &previousGroupButton, &nextGroupButton, &previousPresetButton, &nextPresetButton, &saveButton, &folderButton })
        button->addListener (this);
    groupCombo.addListener (this);
    presetCombo.addListener (this);
    groupCombo.onMenuOpening = [this]
    { refillGroups(); };
    presetCombo.onMenuOpening = [this]
    { refillPresets(); };
    presetCombo.onChosenAgain = [this]
    { loadShownPreset(); };

    fill (groupCombo, presetAccess->scanAvailableGroups());
    // When the current group is among the items, this runs comboBoxChanged at once and so fills
    // the preset list. The preset name must come after it, as that refill clears the preset
    // selector, and is set quietly so that opening the bar loads nothing.
    groupCombo.setText (presetAccess->getCurrentPresetGroupName(), juce::sendNotificationSync);
    presetCombo.setText (presetAccess->getCurrentPresetName(), juce::dontSendNotification);
}

PresetGroupComponent::~PresetGroupComponent()
{
    groupCombo.removeListener (this);
    presetCombo.removeListener (this);
}

void PresetGroupComponent::resized()
{
    const int h = getHeight();
    Strip strip (getWidth());
    const auto arrow = [&] (juce::Button& button)
    { button.setBounds (strip.take (25, 3, h - 6)); };
    const auto selector = [&] (juce::GroupComponent& frame, juce::ComboBox& combo)
    {
        frame.setBounds (strip.take (156, 0, h));
        combo.setBounds (comboInside (frame.getBounds(), h));
    };
    const auto square = [&] (juce::Button& button)
    { button.setBounds (strip.take (36, 7, h - 14)); };

    arrow (previousGroupButton);
    selector (groupBox, groupCombo);
    arrow (nextGroupButton);
    strip.skip (5);
    arrow (previousPresetButton);
    selector (presetBox, presetCombo);
    arrow (nextPresetButton);
    strip.skip (5);
    square (saveButton);
    strip.skip (5);
    square (folderButton);
}

juce::StringArray PresetGroupComponent::presetNamesOfShownGroup()
{
    auto group = groupCombo.getText();
    auto names = presetAccess->getPresetsForGroup (group);
    if (names.isEmpty())
        names.add (EMPTY_GROUP_ITEM);
    return names;
}

// Leaves no preset selected, unlike refillPresets, which keeps the shown name. After a change of
// group the next arrow therefore starts at the first preset and the previous arrow at the last.
void PresetGroupComponent::updatePresetComboOptions()
{
    // Quietly: a late notice would load whatever is selected by the time it arrives.
    presetCombo.clear (juce::dontSendNotification);
    fill (presetCombo, presetNamesOfShownGroup());
}

// The library's folders are read again, since files may have come or gone meanwhile.
void PresetGroupComponent::refillGroups()
{
    refill (groupCombo, presetAccess->scanAvailableGroups());
}

void PresetGroupComponent::refillPresets()
{
    refill (presetCombo, presetNamesOfShownGroup());
}

void PresetGroupComponent::comboBoxChanged (juce::ComboBox* comboBox)
{
    // The index check lets through only a text that matches an item; a cleared selector has index
    // -1 and loads nothing.
    if (comboBox == &groupCombo)
        updatePresetComboOptions();
    else if (comboBox == &presetCombo && presetCombo.getSelectedItemIndex() >= 0)
        loadShownPreset();
}

void PresetGroupComponent::loadShownPreset()
{
    presetAccess->loadPreset (groupCombo.getText(), presetCombo.getText());
    showCurrentPreset();
}

// After a failed load the bar names what still plays, not what was asked for.
void PresetGroupComponent::showCurrentPreset()
{
    // The group has to be set first, because refillPresets lists the presets of whichever group is
    // shown.
    groupCombo.setText (presetAccess->getCurrentPresetGroupName(), juce::dontSendNotification);
    refillPresets();
    presetCombo.setText (presetAccess->getCurrentPresetName(), juce::dontSendNotification);
}

// Steps round the ends: with three items, next goes from 2 to 0 and previous from 0 to 2. With
// nothing selected the index is -1, so next gives 0 and previous gives 2. In an empty list the
// item id is 0, which selects nothing.
void PresetGroupComponent::selectNeighbour (juce::ComboBox& combo, Step step)
{
    const int selected = combo.getSelectedItemIndex();
    const int count = combo.getNumItems();
    int position = 0;
    if (step == Step::next)
        position = selected + 1 >= count ? 0 : selected + 1;
    else
        position = selected < 1 ? count - 1 : selected - 1;
    combo.setSelectedId (combo.getItemId (position), juce::dontSendNotification);
}

void PresetGroupComponent::buttonClicked (juce::Button* button)
{
    if (button == &saveButton)
        saveUnderChosenName();
    else if (button == &folderButton)
        presetAccess->showPresetFolderInOS();
    else if (button == &previousGroupButton || button == &nextGroupButton)
    {
        refillGroups();
        // The step is quiet, so the preset list is refilled by hand below. No preset is loaded
        // until one is picked.
        selectNeighbour (groupCombo, button == &nextGroupButton ? Step::next : Step::previous);
        updatePresetComboOptions();
    }
    else if (button == &previousPresetButton || button == &nextPresetButton)
    {
        // Selected quietly and loaded here: a change notice would load it a second time.
        refillPresets();
        selectNeighbour (presetCombo, button == &nextPresetButton ? Step::next : Step::previous);
        loadShownPreset();
    }
}

void PresetGroupComponent::saveUnderChosenName()
{
    const auto name = nameQuestion (*this);
    if (! name.has_value())
        return;

    // After a failure the selectors keep what they showed; any other outcome goes on to show the
    // current preset.
    if (presetAccess->savePreset (*name, this) == TelkPresetUAccess::SaveOutcome::failed)
        return;

    groupCombo.setText (presetAccess->getCurrentPresetGroupName(), juce::dontSendNotification);
    // Clearing the selection here also makes the next step count as a change. Without it, saving
    // under the name already shown would send no notice and the file would not be loaded back.
    updatePresetComboOptions();
    // Reselecting with a notification loads the saved file back, as stored on disk.
    presetCombo.setText (presetAccess->getCurrentPresetName(), juce::sendNotificationAsync);
}

std::optional<juce::String> PresetGroupComponent::askInDialog (juce::Component& bar)
{
    juce::AlertWindow window ("Please choose a name...",
                              "Your preset will be saved in the User folder, it will not overwrite any original preset.",
                              juce::MessageBoxIconType::QuestionIcon,
                              &bar);
    window.addTextEditor ("name", "User Preset", "Name:", false);
    window.addButton ("Save", 1, juce::KeyPress (juce::KeyPress::returnKey));
    window.addButton ("Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey));
    // The name comes first when the dialog gives its focus away as well: JUCE focuses the name
    // below only if the window manager has mapped and focused the dialog by then, and otherwise
    // the dialog's first control once the focus arrives, which JUCE's buttons would be.
    window.getTextEditor ("name")->setExplicitFocusOrder (1);
    return askUntilNamed ([&window]() -> std::optional<juce::String>
                          {
#if JUCE_MODAL_LOOPS_PERMITTED
                              // Typing goes into the name, and Return saves what was typed.
                              window.enterModalState (true);
                              window.getTextEditor ("name")->grabKeyboardFocus();
                              if (window.runModalLoop() == 1)
                                  return window.getTextEditorContents ("name");
#endif
                              return std::nullopt; });
}

// Ends only with no answer or a savable name, which is returned as typed rather than as the legal
// file name it was checked by.
std::optional<juce::String> PresetGroupComponent::askUntilNamed (const std::function<std::optional<juce::String>()>& askOnce)
{
    for (;;)
    {
        auto name = askOnce();
        if (! name.has_value() || isSavableName (*name))
            return name;
        PresetMessages::showWarning ("No name", "Please type a name for the preset: not empty, not only spaces, and not \".\" or \"..\".");
    }
}
