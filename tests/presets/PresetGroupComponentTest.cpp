/*
 * Drives the preset bar against a fake preset store that records loads as "Group/Preset" and saves
 * by name. Most tests call the bar's listener methods directly and then compare the two combo
 * boxes with the store's lists and records. Where the bar may have queued notifications, the
 * pending messages are delivered first, so that a second, unwanted load would show up. The
 * on-screen tests put the same bar on a real desktop and go through menus, keyboard focus and the
 * modal save dialog, which need a display and a window manager.
 */
#include "presets/PresetGroupComponent.h"
#include "lookandfeel/TelkLookAndFeel.h"
#include "support/FakePresetUAccess.h"
#include "support/OnScreen.h"
#include "support/PendingMessages.h"
#include "support/PresetMessageRecorder.h"

#include <gtest/gtest.h>

namespace
{
// Keeps the order of the items, so comparing the result checks order as well as content.
juce::StringArray itemsOf (juce::ComboBox& combo)
{
    juce::StringArray items;
    for (int i = 0; i < combo.getNumItems(); ++i)
        items.add (combo.getItemText (i));
    return items;
}

// Declaration order matters: the bar takes the store's address, and the two references are
// obtained from the bar.
struct PresetBarFixture : public ::testing::Test
{
    PresetBarFixture() { bar.setBounds (2, 47, 516, 50); }

    // Calls the listener directly instead of triggering the button, so the handler has finished
    // when this returns.
    void click (juce::Button& button) { bar.buttonClicked (&button); }

    FakePresetUAccess presets;
    PresetGroupComponent bar { &presets };
    juce::ComboBox& groups = bar.getGroupCombo();
    juce::ComboBox& presetList = bar.getPresetCombo();
};
} // namespace

TEST_F (PresetBarFixture, OpensOnTheCurrentPresetWithoutLoadingIt)
{
    EXPECT_EQ (itemsOf (groups), presets.groups);
    EXPECT_EQ (groups.getText(), "Factory");
    EXPECT_EQ (groups.getSelectedId(), 1);
    EXPECT_EQ (itemsOf (presetList), presets.presetsByGroup["Factory"]);
    EXPECT_EQ (presetList.getText(), "Ruvadoduded");
    EXPECT_EQ (presetList.getSelectedId(), 1);
    // Showing the current preset must not load it, or opening the editor would overwrite changed
    // parameters.
    EXPECT_TRUE (presets.loads.isEmpty());
    EXPECT_EQ (bar.getProperties()[TelkLookAndFeel::GROUP_TYPE], juce::var (2));
}

TEST_F (PresetBarFixture, LaysOutItsPiecesFromTheLeft)
{
    // Bounds are relative to the bar. Each box fills the space between its arrows: 33 + 156 = 189,
    // where the next arrow starts. Gaps of 5 separate the groups of pieces, as in 189 + 25 + 5 =
    // 219 and 430 + 36 + 5 = 471.
    const std::pair<juce::Component*, juce::Rectangle<int>> layout[] {
        { &bar.getPreviousGroupButton(), { 8, 3, 25, 44 } },
        { &bar.getGroupBox(), { 33, 0, 156, 50 } },
        { &groups, { 36, 16, 150, 28 } },
        { &bar.getNextGroupButton(), { 189, 3, 25, 44 } },
        { &bar.getPreviousPresetButton(), { 219, 3, 25, 44 } },
        { &bar.getPresetBox(), { 244, 0, 156, 50 } },
        { &presetList, { 247, 16, 150, 28 } },
        { &bar.getNextPresetButton(), { 400, 3, 25, 44 } },
        { &bar.getSaveButton(), { 430, 7, 36, 36 } },
        { &bar.getFolderButton(), { 471, 7, 36, 36 } },
    };
    for (const auto& [component, bounds] : layout)
        EXPECT_EQ (component->getBounds(), bounds);

    // A narrow bar takes the room from the rightmost pieces first.
    bar.setSize (480, 50);
    // The rightmost 8 pixels stay free, so a width of 480 ends the usable room at 472 and leaves
    // the folder button, which starts at 471, one pixel.
    EXPECT_EQ (bar.getFolderButton().getBounds(), juce::Rectangle<int> (471, 7, 1, 36));
    bar.setSize (440, 50);
    EXPECT_EQ (bar.getFolderButton().getWidth(), 0);
    // The room now ends at 432: the save button starts at 430 and keeps 2, while the next-preset
    // arrow ends at 425 and is untouched.
    EXPECT_EQ (bar.getSaveButton().getWidth(), 2);
    EXPECT_EQ (bar.getNextPresetButton().getWidth(), 25);
}

TEST_F (PresetBarFixture, GroupButtonsWrapAroundAndRefillThePresets)
{
    struct Step
    {
        bool next;
        const char* group;
    };
    // The bar starts on Factory, the first group, so the first step back wraps to User, the last,
    // and the next step forward wraps round again.
    const Step steps[] { { false, "User" }, { true, "Factory" }, { true, "SyncBPM" }, { true, "User" }, { true, "Factory" } };
    for (const auto& step : steps)
    {
        click (step.next ? bar.getNextGroupButton() : bar.getPreviousGroupButton());

        EXPECT_EQ (groups.getText(), step.group);
        auto group = juce::String (step.group);
        const auto expected = presets.getPresetsForGroup (group);
        // A group without presets shows a placeholder item in place of an empty list.
        EXPECT_EQ (itemsOf (presetList), expected.isEmpty() ? juce::StringArray ("-EMPTY-") : expected);
        // Changing the group selects no preset, which is why stepping through groups loads
        // nothing.
        EXPECT_EQ (presetList.getSelectedItemIndex(), -1);
    }
    EXPECT_TRUE (presets.loads.isEmpty());
}

TEST_F (PresetBarFixture, PresetButtonsWrapAroundAndLoadWhatTheyShow)
{
    // The bar opens on the first preset, so going back lands on the last one, Tide, and going
    // forward from there returns to the first.
    click (bar.getPreviousPresetButton());
    EXPECT_EQ (presetList.getText(), "Tide");
    click (bar.getNextPresetButton());
    EXPECT_EQ (presetList.getText(), "Ruvadoduded");
    click (bar.getNextPresetButton());

    EXPECT_EQ (presets.loads, juce::StringArray ({ "Factory/Tide", "Factory/Ruvadoduded", "Factory/Dust" }));
}

TEST_F (PresetBarFixture, WithNothingSelectedNextLoadsTheFirstAndPreviousTheLast)
{
    const std::pair<bool, const char*> cases[] { { true, "SyncBPM/Eighths" }, { false, "SyncBPM/Quarters" } };
    for (const auto& [next, expected] : cases)
    {
        // Set without a notification, so the bar does not hear of the change and the preset list
        // has to be refilled by hand.
        groups.setText ("SyncBPM", juce::dontSendNotification);
        bar.updatePresetComboOptions();
        // The second case relies on this as well: the refill must drop the selection that the
        // first case's click made.
        ASSERT_EQ (presetList.getSelectedItemIndex(), -1);
        // Each case then sees the load of its own click alone.
        presets.loads.clear();

        click (next ? bar.getNextPresetButton() : bar.getPreviousPresetButton());

        EXPECT_EQ (presets.loads, juce::StringArray (expected));
    }
}

TEST_F (PresetBarFixture, ChoosingAPresetLoadsIt)
{
    // The index counts from 0, so 2 is the third preset. The synchronous notification reaches the
    // bar before this call returns.
    presetList.setSelectedItemIndex (2, juce::sendNotificationSync);
    EXPECT_EQ (presets.loads, juce::StringArray ("Factory/Glass"));
}

TEST_F (PresetBarFixture, UnknownOrEmptyGroupsShowTheEmptyItem)
{
    for (const auto* group : { "User", "unknown" })
    {
        groups.setText (group, juce::sendNotificationSync);
        EXPECT_EQ (groups.getText(), group);
        EXPECT_EQ (itemsOf (presetList), juce::StringArray ("-EMPTY-"));
    }
    // Checks the last pass: "unknown" stays visible as text although it matches no item in the
    // list.
    EXPECT_EQ (groups.getSelectedItemIndex(), -1);
}

TEST_F (PresetBarFixture, SavingShowsTheNewUserPresetAndLoadsItBack)
{
    // Replaces the dialog with a fixed answer, so saving does not wait for a user.
    bar.setNameQuestion ([] (juce::Component&)
                         { return std::optional<juce::String> ("Night Swim"); });

    click (bar.getSaveButton());

    EXPECT_EQ (presets.saves, juce::StringArray ("Night Swim"));
    // The bar itself is handed on as the parent, so that a question asked during saving can belong
    // to its window.
    EXPECT_EQ (presets.lastQuestionParent, &bar);
    EXPECT_EQ (groups.getText(), "User");
    EXPECT_EQ (itemsOf (presetList), juce::StringArray ("Night Swim"));
    EXPECT_EQ (presetList.getText(), "Night Swim");
    // The new preset is selected already, but with a notification that has not been delivered yet.
    EXPECT_TRUE (presets.loads.isEmpty());

    // The reselection's notification arrives later and loads the saved file.
    bar.comboBoxChanged (&presetList);
    EXPECT_EQ (presets.loads, juce::StringArray ("User/Night Swim"));
}

TEST_F (PresetBarFixture, CancellingTheNameChangesNothing)
{
    // An empty optional stands for a cancelled question, as opposed to an empty name.
    bar.setNameQuestion ([] (juce::Component&)
                         { return std::optional<juce::String>(); });

    click (bar.getSaveButton());

    EXPECT_TRUE (presets.saves.isEmpty());
    EXPECT_EQ (groups.getText(), "Factory");
    EXPECT_EQ (presetList.getText(), "Ruvadoduded");
}

TEST_F (PresetBarFixture, FolderButtonRevealsThePresetFolder)
{
    click (bar.getFolderButton());
    EXPECT_EQ (presets.folderRequests, 1);
}

TEST_F (PresetBarFixture, ButtonsShowTheirIcons)
{
    const std::pair<juce::Button*, int> icons[] {
        { &bar.getPreviousGroupButton(), TelkIcons::ArrowLeft },
        { &bar.getNextGroupButton(), TelkIcons::ArrowRight },
        { &bar.getPreviousPresetButton(), TelkIcons::ArrowLeft },
        { &bar.getNextPresetButton(), TelkIcons::ArrowRight },
        { &bar.getSaveButton(), TelkIcons::SaveTray },
        { &bar.getFolderButton(), TelkIcons::Blade },
    };
    for (const auto& [button, icon] : icons)
        EXPECT_EQ (button->getProperties()[TelkLookAndFeel::BUTTON_ICON], juce::var (icon));
    EXPECT_EQ (bar.getGroupBox().getText(), "Group");
    EXPECT_EQ (bar.getPresetBox().getName(), "preset");
}

TEST (PresetBarNameQuestion, RefusesEmptyOrBlankNamesSayingWhyAndAsksAgain)
{
    struct Case
    {
        // Handed out one per question, so the last answer of a row has to be one that ends the
        // asking: a usable name or a cancellation.
        std::vector<std::optional<juce::String>> answers;
        std::optional<juce::String> result;
        size_t refusals;
    };
    // In the second row the empty string, the spaces, "/" and ".." are refused, which makes 4
    // warnings, and " Mine" is taken with its leading space. Only one or two dots are refused as
    // names; "..." passes. Cancelling ends the questions without a further warning.
    const Case cases[] {
        { { juce::String ("Night Swim") }, juce::String ("Night Swim"), 0 },
        { { juce::String(), juce::String ("   "), juce::String ("/"), juce::String (".."), juce::String (" Mine") }, juce::String (" Mine"), 4 },
        { { juce::String ("."), juce::String ("...") }, juce::String ("..."), 1 },
        { { juce::String ("\t "), std::nullopt }, std::nullopt, 1 },
    };

    for (const auto& c : cases)
    {
        // A new recorder for each case, so the warnings are counted from zero.
        PresetMessageRecorder messages;
        size_t asked = 0;
        const auto result = PresetGroupComponent::askUntilNamed ([&]
                                                                 { return c.answers[asked++]; });

        EXPECT_EQ (result, c.result);
        // Shows that asking stops at the first usable answer and goes on after each refusal.
        EXPECT_EQ (asked, c.answers.size());
        ASSERT_EQ (messages.warnings.size(), c.refusals);
        for (const auto& warning : messages.warnings)
            EXPECT_TRUE (warning.text.contains ("not empty, not only spaces")) << warning;
    }
}

TEST_F (PresetBarFixture, EachArrowClickLoadsOnce)
{
    click (bar.getNextPresetButton());
    click (bar.getPreviousPresetButton());
    click (bar.getNextGroupButton());
    // A selection that also queued a change notification would load its preset a second time here.
    // Three clicks give two loads, since the group arrow loads none.
    deliverPendingMessages();

    EXPECT_EQ (presets.loads, juce::StringArray ({ "Factory/Dust", "Factory/Ruvadoduded" }));
}

TEST_F (PresetBarFixture, ArrowsStepThroughFilesAddedSinceTheListWasRead)
{
    // Added after the bar has filled its list. Going back from the first preset wraps to the last
    // of the list as it is now, so Zephyr proves that the arrow read the store again.
    presets.presetsByGroup["Factory"].add ("Zephyr");
    click (bar.getPreviousPresetButton());
    EXPECT_EQ (presets.loads, juce::StringArray ("Factory/Zephyr"));

    // Index 2 lies between SyncBPM and User, so two steps from Factory end on the new group.
    presets.groups.insert (2, "Mine");
    click (bar.getNextGroupButton());
    click (bar.getNextGroupButton());
    EXPECT_EQ (groups.getText(), "Mine");
}

TEST_F (PresetBarFixture, AFailedLoadShowsThePresetThatStillPlays)
{
    presets.broken.add ("SyncBPM/Eighths");
    // Two ways to a load that fails: the arrows reach the broken SyncBPM/Eighths, and the list
    // picks the placeholder of the empty User group, which goes to the store as a load too.
    const std::function<void()> failingLoads[] {
        [this]
        {
            click (bar.getNextGroupButton());
            click (bar.getNextPresetButton());
        },
        [this]
        {
            groups.setText ("User", juce::sendNotificationSync);
            presetList.setSelectedItemIndex (0, juce::sendNotificationSync);
        },
    };
    // The second pass starts from what the first one restored, so it also depends on the bar being
    // back on Factory.
    for (const auto& load : failingLoads)
    {
        presets.loads.clear();
        load();
        // Putting the old selection back must not queue a notification, or that would count as a
        // second load.
        deliverPendingMessages();

        // Ends the test if the count is wrong, because the next check indexes the first load.
        ASSERT_EQ (presets.loads.size(), 1);
        EXPECT_EQ (groups.getText(), "Factory") << presets.loads[0];
        EXPECT_EQ (itemsOf (presetList), presets.presetsByGroup["Factory"]);
        EXPECT_EQ (presetList.getText(), "Ruvadoduded");
        EXPECT_EQ (presetList.getSelectedId(), 1);
    }
}

TEST_F (PresetBarFixture, AFailedSaveLeavesTheBarAsItWas)
{
    // Moves away from the opening state first, so that a bar which fell back to the playing preset
    // after the failure would be noticed.
    click (bar.getNextGroupButton());
    presets.saveOutcome = TelkPresetUAccess::SaveOutcome::failed;
    bar.setNameQuestion ([] (juce::Component&)
                         { return std::optional<juce::String> ("Night Swim"); });

    click (bar.getSaveButton());
    deliverPendingMessages();

    // The name reached the store, so it is the save that failed and not the question.
    EXPECT_EQ (presets.saves, juce::StringArray ("Night Swim"));
    EXPECT_EQ (groups.getText(), "SyncBPM");
    EXPECT_EQ (itemsOf (presetList), presets.presetsByGroup["SyncBPM"]);
    EXPECT_EQ (presetList.getSelectedItemIndex(), -1);
    EXPECT_TRUE (presets.loads.isEmpty());
}

namespace
{
// The bar in a window of its own, at the top left of the screen: its menus open below it,
// away from the pointer, which Xvfb leaves in the middle of the screen.
struct PresetBarOnScreenTest : public PresetBarFixture
{
    // A skip or a failed assertion here keeps the test body from running. The bar is placed and
    // shown before it is brought to the front, and the wait for focus comes last because the menus
    // opened later depend on it.
    void SetUp() override
    {
        const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
        if (display == nullptr)
            GTEST_SKIP() << "no display; scripts/with-desktop.sh gives one";
        ASSERT_TRUE (session.startedClear()) << "left on the display:" << session.leftovers();

        bar.addToDesktop (0);
        bar.setTopLeftPosition (display->userArea.getTopLeft() + juce::Point<int> (10, 10));
        bar.setVisible (true);
        bar.toFront (true);
        ASSERT_TRUE (waitUntilFocused (bar)) << "the bar's window never got the input focus";
    }

    // The bar leaves the display before the session ends.
    void TearDown() override
    {
        // GoogleTest also calls this after a skipped or failed SetUp, when the bar may never have
        // been on the desktop. Open menus go first, and their pending callbacks run while the bar
        // is still there.
        juce::PopupMenu::dismissAllActiveMenus();
        deliverPendingMessages();
        bar.removeFromDesktop();
    }

    // Opens the selector's menu and presses the keys in it at once: a menu closes itself
    // as soon as it finds that no window of the process has the system's focus, which on
    // a virtual display comes and goes with the window manager.
    void chooseWithKeys (juce::ComboBox& combo, std::initializer_list<int> keys)
    {
        combo.showPopup();
        // An open menu is the modal component, which gives access to it without searching the
        // windows.
        auto* menu = juce::Component::getCurrentlyModalComponent();
        ASSERT_NE (menu, nullptr) << combo.getName();
        for (auto key : keys)
            menu->keyPressed (juce::KeyPress (key));
        // The menu reports its choice by a message, so the combo box and the bar learn of it here.
        deliverPendingMessages();
    }

    // Belongs to the derived class and is therefore destroyed before the bar in the base; the bar
    // has to be off the desktop by then, which TearDown sees to.
    OnScreenSession session;
};
} // namespace

TEST_F (PresetBarOnScreenTest, ChoosingThePresetThatIsLoadedLoadsItAgain)
{
    // The menu opens with the current item highlighted, so Return alone picks it again. The
    // selection does not change, yet a load is expected.
    chooseWithKeys (presetList, { juce::KeyPress::returnKey });
    EXPECT_EQ (presets.loads, juce::StringArray ("Factory/Ruvadoduded"));

    // One step down from the current item reaches Dust.
    chooseWithKeys (presetList, { juce::KeyPress::downKey, juce::KeyPress::returnKey });
    EXPECT_EQ (presets.loads, juce::StringArray ({ "Factory/Ruvadoduded", "Factory/Dust" }));
    EXPECT_EQ (presetList.getText(), "Dust");
}

TEST_F (PresetBarOnScreenTest, AMenuListsWhatWasAddedSinceTheBarOpened)
{
    presets.presetsByGroup["Factory"].add ("Zephyr");
    presets.groups.insert (2, "Mine");

    for (auto* combo : { &presetList, &groups })
    {
        // Opening the menu is what refreshes the list; Escape then closes it without a choice.
        chooseWithKeys (*combo, { juce::KeyPress::escapeKey });
        // The refill must keep the selection, or opening and leaving a menu would blank the box.
        EXPECT_EQ (combo->getSelectedId(), 1);
    }

    EXPECT_EQ (itemsOf (presetList), juce::StringArray ({ "Ruvadoduded", "Dust", "Glass", "Marsh", "Tide", "Zephyr" }));
    EXPECT_EQ (itemsOf (groups), juce::StringArray ({ "Factory", "SyncBPM", "Mine", "User" }));
    EXPECT_TRUE (presets.loads.isEmpty());
}

// The dialog's name field has the keyboard focus: what is typed goes into it, and Return
// saves it. The keys go in through the dialog's window, as a keyboard's would, once the
// window manager has shown the dialog and given it the input focus, which it does when it
// pleases: before the dialog asks for the focus, or after.
TEST_F (PresetBarOnScreenTest, TheSaveDialogSavesWhatIsTyped)
{
    juce::String focused;
    bool dialogFocused = false;
    // Runs inside the dialog's modal loop, while the click on Save has not returned yet. The
    // captured locals outlive it for that reason.
    const auto typeIntoDialog = [&focused, &dialogFocused]
    {
        auto* dialog = dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent());
        if (dialog == nullptr)
            return;
        dialogFocused = waitUntilFocused (*dialog);
        if (auto* component = juce::Component::getCurrentlyFocusedComponent())
            focused = component->getName();
        for (auto character : juce::String ("Night Swim"))
            dialog->getPeer()->handleKeyPress (juce::KeyPress (static_cast<int> (character), {}, character));
        dialog->getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));

        // The Save button clicks on a message of its own; should it not, nothing hangs.
        juce::MessageManager::callAsync ([safeDialog = juce::Component::SafePointer<juce::AlertWindow> (dialog)]
                                         {
                                             // The pointer turns null once the dialog has been
                                             // deleted, so a dialog that Return closed in time is
                                             // left alone.
                                             if (safeDialog != nullptr && safeDialog->isCurrentlyModal())
                                                 safeDialog->exitModalState (0); });
    };
    // Queued before the click, as the click blocks until the dialog is gone. The second hop puts
    // the typing behind messages queued by the time the first one runs, which lets the dialog open
    // first.
    juce::MessageManager::callAsync ([typeIntoDialog]
                                     { juce::MessageManager::callAsync (typeIntoDialog); });

    click (bar.getSaveButton());

    EXPECT_TRUE (dialogFocused) << "the dialog never got the input focus";
    EXPECT_EQ (focused, "name");
    EXPECT_EQ (presets.saves, juce::StringArray ("Night Swim"));
    EXPECT_EQ (presetList.getText(), "Night Swim");
}
