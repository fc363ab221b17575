#include "editor/MorvettaAudioProcessorEditor.h"
#include "support/DispatchUntil.h"
#include "support/OnScreen.h"
#include "support/ParameterRecorder.h"

#include <gtest/gtest.h>

#include <typeinfo>

// Keyboard focus needs a window that has the display's input focus, so these tests run
// on screen, with keys handed to the window's peer as the display would hand them.
namespace
{
// Labels a component for failure messages: button text first, then component name, then the
// run-time type, so that unnamed controls can still be told apart. Null is accepted because
// nothing may have the focus.
juce::String nameOf (const juce::Component* component)
{
    if (component == nullptr)
        return "nothing";
    if (auto* button = dynamic_cast<const juce::Button*> (component); button != nullptr && button->getButtonText().isNotEmpty())
        return button->getButtonText();
    return component->getName().isNotEmpty() ? component->getName() : juce::String (typeid (*component).name());
}

struct MainUIOnScreenKeyboardTest : public ::testing::Test
{
    void SetUp() override
    {
        if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
            GTEST_SKIP() << "no display; scripts/with-desktop.sh gives one";
        ASSERT_TRUE (session.startedClear()) << "left on the display:" << session.leftovers();

        window.setUsingNativeTitleBar (true);
        window.setContentNonOwned (&editor, true);
        window.setTopLeftPosition (40, 60);
        window.setVisible (true);
        ASSERT_TRUE (waitUntilFocused (window)) << "the window never got the input focus";
    }

    // Detaches the editor from the window while both still exist.
    void TearDown() override { window.clearContentComponent(); }

    // Each key once the window has the input focus and every focus event has come in: one that
    // came later would take the keyboard focus from the control that the test gave it to.
    bool press (int keyCode, juce::ModifierKeys modifiers = {})
    {
        if (! waitUntilFocused (window))
        {
            ADD_FAILURE() << "the window lost the input focus";
            return false;
        }
        return window.getPeer()->handleKeyPress (juce::KeyPress (keyCode, modifiers, 0));
    }

    static juce::Component* focused() { return juce::Component::getCurrentlyFocusedComponent(); }

    // Every control in the order Tab visits them: the preset bar left to right, the
    // algorithm lamps top to bottom, the knobs row by row, each row left to right, the
    // Sync and Freeze lamps after the knobs of their row.
    std::vector<juce::Component*> controlsInOrder()
    {
        auto& bar = panel.getPresetBar();
        std::vector<juce::Component*> controls { &bar.getPreviousGroupButton(), &bar.getGroupCombo(), &bar.getNextGroupButton(), &bar.getPreviousPresetButton(), &bar.getPresetCombo(), &bar.getNextPresetButton(), &bar.getSaveButton(), &bar.getFolderButton() };
        auto& lamps = panel.getAlgorithmButtons();
        // Counts down because the button with the highest index stands at the top: with five
        // lamps, button 4 is pushed first and button 0 last.
        for (int i = lamps.getNumButtons(); --i >= 0;)
            controls.push_back (lamps.getButton (i));

        using namespace morvetta::ids;
        for (const auto* id : { morphRate, density, preDelay, size })
            controls.push_back (panel.findKnob (id));
        controls.push_back (&panel.getSyncLamp());
        controls.push_back (&panel.getFreezeLamp());
        for (const auto* id : { amount, xTalk, lowCut, highCut, peakLimit, rmsLimit, mix, fbEqFreq, fbEqWidth, fbEqCut, threshold, release })
            controls.push_back (panel.findKnob (id));
        return controls;
    }

    // Tab from the panel itself to the control at this place in the order.
    void focusControl (size_t place)
    {
        // Starting from the panel makes the result independent of earlier focus. Places count from
        // zero and the loop includes its end, so place 0 takes one Tab and place 9 takes ten. The
        // place must be below the number of controls, as the vector is indexed unchecked.
        panel.grabKeyboardFocus();
        for (size_t i = 0; i <= place; ++i)
            press (juce::KeyPress::tabKey);
        ASSERT_EQ (focused(), controlsInOrder()[place]) << nameOf (focused());
    }

    // First, so that it ends once the window is gone.
    OnScreenSession session;
    // The order of these members matters: each is built from, or shows, one above it, and
    // destruction runs in reverse, so the window goes before the editor and the editor before the
    // processor.
    MorvettaAudioProcessor processor;
    MorvettaAudioProcessorEditor editor { processor };
    MainUI& panel = editor.getMainPanel();
    juce::DocumentWindow window { "Morvetta", juce::Colours::black, juce::DocumentWindow::closeButton };
};
} // namespace

// Otherwise the host's keys (a space bar for its transport) would go to a control.
TEST_F (MainUIOnScreenKeyboardTest, OpensWithNoControlFocused)
{
    // Focus on the panel itself or outside it is fine; focus on anything nested inside it is not.
    EXPECT_TRUE (focused() == &panel || ! panel.isParentOf (focused())) << nameOf (focused());
    // False means that no component used the key.
    EXPECT_FALSE (press (juce::KeyPress::spaceKey));
}

TEST_F (MainUIOnScreenKeyboardTest, TabVisitsEveryControlAsTheyStandAndShiftTabGoesBack)
{
    const auto controls = controlsInOrder();
    // Eight in the preset bar, five algorithm lamps, four knobs, two lamps and twelve knobs.
    ASSERT_EQ (controls.size(), 31u);

    panel.grabKeyboardFocus();
    for (size_t i = 0; i < controls.size(); ++i)
    {
        EXPECT_TRUE (press (juce::KeyPress::tabKey));
        EXPECT_EQ (focused(), controls[i]) << "stop " << i << ": " << nameOf (focused()) << " instead of " << nameOf (controls[i]);
    }

    press (juce::KeyPress::tabKey);
    EXPECT_EQ (focused(), controls.front()) << "Tab after the last control goes round to the first";

    const juce::ModifierKeys shift (juce::ModifierKeys::shiftModifier);
    // Focus is on the first control after the wrap, so one step back must wrap to the last.
    press (juce::KeyPress::tabKey, shift);
    EXPECT_EQ (focused(), controls.back()) << nameOf (focused());
    // The last control has just been checked, so the body first sees 29 and ends at 0. Testing
    // before decrementing keeps the unsigned index from running below zero.
    for (size_t i = controls.size() - 1; i-- > 0;)
    {
        press (juce::KeyPress::tabKey, shift);
        EXPECT_EQ (focused(), controls[i]) << "back to stop " << i << ": " << nameOf (focused());
    }
}

TEST_F (MainUIOnScreenKeyboardTest, SpaceAndReturnPressTheFocusedLamp)
{
    auto& algorithm = *processor.getParameterSet().algorithm;
    // Each key is paired with the button index it should select. Index 3 is at place 8 + (4 - 3) =
    // 9, and index 1 at place 11.
    const std::pair<int, int> presses[] { { juce::KeyPress::spaceKey, 3 }, { juce::KeyPress::returnKey, 1 } };

    for (const auto& [key, index] : presses)
    {
        SCOPED_TRACE (key);
        // The lamps follow the preset bar's eight controls, from the top one down.
        focusControl (8u + static_cast<size_t> (4 - index));
        ParameterRecorder recorder (algorithm);

        EXPECT_TRUE (press (key));

        // A structured binding cannot be captured in C++17.
        const auto wanted = index;
        EXPECT_TRUE (dispatchUntil ([&]
                                    { return algorithm.getIndex() == wanted; }))
            << algorithm.getIndex();
        // One press must make exactly one complete gesture.
        EXPECT_EQ (recorder.summary(), "begin value end");
    }
}

// Each press toggles the lamp between Off and on, in one gesture.
TEST_F (MainUIOnScreenKeyboardTest, SpaceAndReturnToggleTheFocusedSyncOrFreezeLamp)
{
    struct Case
    {
        ParameterLamp* lamp;
        int key;
        // The parameter's index when the lamp is on, which need not be 1; off is index 0.
        int onIndex;
    };
    const auto& parameters = processor.getParameterSet();
    const Case cases[] {
        { &panel.getSyncLamp(), juce::KeyPress::spaceKey, 6 },
        { &panel.getFreezeLamp(), juce::KeyPress::returnKey, 1 },
    };
    const auto controls = controlsInOrder();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.lamp->getButtonText().toStdString());
        auto& parameter = c.lamp->getParameter();
        EXPECT_EQ (c.lamp == &panel.getSyncLamp() ? parameters.fixSync : parameters.freeze, &parameter);
        // Finds the lamp's place in the order: 17 for Sync, 18 for Freeze.
        focusControl (static_cast<size_t> (std::find (controls.begin(), controls.end(), c.lamp) - controls.begin()));

        // Relies on the parameter starting at 0: the first press turns it on, the second off
        // again. A new recorder each time keeps the two gestures apart.
        for (const int wanted : { c.onIndex, 0 })
        {
            ParameterRecorder recorder (parameter);
            EXPECT_TRUE (press (c.key));
            EXPECT_TRUE (dispatchUntil ([&]
                                        { return parameter.getIndex() == wanted; }))
                << parameter.getIndex();
            EXPECT_EQ (recorder.summary(), "begin value end");
            EXPECT_EQ (c.lamp->getToggleState(), wanted != 0);
        }
    }
}

// A screen reader needs the editor on screen: it names each lamp by its parameter, as
// the algorithm lamps by their choice, and presses it as a click would.
TEST_F (MainUIOnScreenKeyboardTest, ScreenReadersNameTheSyncAndFreezeLampsAndToggleThem)
{
    auto* algorithmLamp = panel.getAlgorithmButtons().getButton (3)->getAccessibilityHandler();
    ASSERT_NE (algorithmLamp, nullptr);
    EXPECT_EQ (algorithmLamp->getTitle(), "Flangoid");

    const std::pair<ParameterLamp*, const char*> lamps[] { { &panel.getSyncLamp(), "Fix Sync" }, { &panel.getFreezeLamp(), "Freeze" } };
    for (const auto& [lamp, title] : lamps)
    {
        auto* handler = lamp->getAccessibilityHandler();
        ASSERT_NE (handler, nullptr) << title;
        EXPECT_EQ (handler->getTitle(), title);
        EXPECT_EQ (handler->getRole(), juce::AccessibilityRole::toggleButton) << title;
        EXPECT_FALSE (handler->getCurrentState().isChecked()) << title;

        ParameterRecorder recorder (lamp->getParameter());
        ASSERT_TRUE (handler->getActions().invoke (juce::AccessibilityActionType::toggle)) << title;
        // Read without dispatching messages, so the toggle has to take effect within invoke.
        EXPECT_TRUE (handler->getCurrentState().isChecked()) << title;
        EXPECT_NE (lamp->getParameter().getIndex(), 0) << title;
        EXPECT_EQ (recorder.summary(), "begin value end") << title;
    }
}

TEST_F (MainUIOnScreenKeyboardTest, SpaceOpensTheFocusedMenu)
{
    // Place 1 is the group menu, after the previous-group button.
    focusControl (1);
    auto& groups = panel.getPresetBar().getGroupCombo();

    EXPECT_TRUE (press (juce::KeyPress::spaceKey));

    EXPECT_TRUE (groups.isPopupActive());
    // Dismissing succeeds only once a menu is really open, so this both proves that it appeared
    // and closes it before the test ends.
    EXPECT_TRUE (dispatchUntil ([]
                                { return juce::PopupMenu::dismissAllActiveMenus(); }))
        << "no menu came up";
}

TEST_F (MainUIOnScreenKeyboardTest, ArrowKeysTurnTheFocusedKnob)
{
    const auto controls = controlsInOrder();
    const auto place = static_cast<size_t> (std::find (controls.begin(), controls.end(), panel.findKnob (morvetta::ids::mix)) - controls.begin());
    focusControl (place);
    auto& mix = *processor.getParameterSet().mix;
    const float before = mix.get();
    ParameterRecorder recorder (mix);

    EXPECT_TRUE (press (juce::KeyPress::upKey));
    // Each arrow press moves the value by one: from 50, say, up gives 51 and two lefts give 49.
    // Three presses make three separate gestures.
    EXPECT_NEAR (mix.get(), before + 1.0f, 1.0e-3f);
    EXPECT_TRUE (press (juce::KeyPress::leftKey));
    EXPECT_TRUE (press (juce::KeyPress::leftKey));
    EXPECT_NEAR (mix.get(), before - 1.0f, 1.0e-3f);
    EXPECT_EQ (recorder.summary(), "begin value end begin value end begin value end");
}

// The ring is a child laid over the control's parent, a little outside the control, and
// drawn in the look and feel's text colour.
TEST_F (MainUIOnScreenKeyboardTest, TheFocusedControlShowsARingInTheTextColour)
{
    // One of each kind: the group menu, an algorithm lamp and a knob.
    for (const auto place : { size_t { 1 }, size_t { 10 }, size_t { 20 } })
    {
        focusControl (place);
        auto* control = focused();
        auto* parent = control->getParentComponent();
        // Bounds are relative to the parent, so they compare directly with those of its other
        // children.
        const auto ringBounds = control->getBounds().expanded (TelkLookAndFeel::focusRingMargin);
        juce::Component* ring = nullptr;

        EXPECT_TRUE (dispatchUntil ([&]
                                    {
                                        for (auto* child : parent->getChildren())
                                            if (child != control && child->getBounds() == ringBounds && child->isVisible())
                                                ring = child;
                                        return ring != nullptr; }))
            << "no ring around " << nameOf (control);
        if (ring == nullptr)
            continue;

        const auto picture = ring->createComponentSnapshot (ring->getLocalBounds());
        const int middle = picture.getHeight() / 2;
        juce::Colour edge;
        // Takes the most opaque of the four leftmost pixels at mid-height, so the line need not
        // start exactly at the border. The colour starts out fully transparent, so any visible
        // pixel replaces it.
        for (int x = 0; x < 4; ++x)
            if (picture.getPixelAt (x, middle).getAlpha() > edge.getAlpha())
                edge = picture.getPixelAt (x, middle);

        const auto text = editor.getTelkLookAndFeel().textColour;
        EXPECT_GT (edge.getAlpha(), 128) << nameOf (control);
        EXPECT_NEAR (edge.getRed(), text.getRed(), 24) << nameOf (control);
        EXPECT_NEAR (edge.getBlue(), text.getBlue(), 24) << nameOf (control);
        EXPECT_EQ (picture.getPixelAt (picture.getWidth() / 2, middle).getAlpha(), 0) << "the ring covers the control";
        // Both start as true so that the check passes only if the ring itself reports false.
        bool takesClicks = true, childrenTakeClicks = true;
        ring->getInterceptsMouseClicks (takesClicks, childrenTakeClicks);
        EXPECT_FALSE (takesClicks) << "the ring would take the control's clicks";
    }
}
