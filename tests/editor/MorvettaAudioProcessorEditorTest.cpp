/*
 * Checks how the editor picks its size, scales a fixed 520 x 600 panel to fit it and hands the
 * size back to the processor. The processor carries the size between editors: a new editor opens
 * at the stored width and height, and a resize writes the new ones back. Drags of the corner are
 * played through the size constrainer with the bottom and right edges moving, while setSize goes
 * past the corner's limits. The tests on screen put real windows on a display, run the message
 * loop for a moment after a size change, and are skipped when there is no primary display.
 */
#include "editor/MorvettaAudioProcessorEditor.h"
#include "support/OnScreen.h"
#include "support/SyntheticMouse.h"

#include <gtest/gtest.h>

namespace
{
// Returns the panel's single scale factor after checking that x and y scale alike and that the
// panel isn't shifted, so its origin stays at the editor's top left. The checks are non-fatal: on
// a mismatch the x scale is still returned and the calling test goes on.
float panelScale (MorvettaAudioProcessorEditor& editor)
{
    const auto transform = editor.getMainPanel().getTransform();
    EXPECT_FLOAT_EQ (transform.mat00, transform.mat11);
    EXPECT_FLOAT_EQ (transform.mat02, 0.0f);
    EXPECT_FLOAT_EQ (transform.mat12, 0.0f);
    return transform.mat00;
}
} // namespace

TEST (MorvettaAudioProcessorEditorTest, FreshInstanceOpensAtTheDefaultSize)
{
    MorvettaAudioProcessor processor;
    MorvettaAudioProcessorEditor editor (processor);

    EXPECT_EQ (editor.getWidth(), 520);
    EXPECT_EQ (editor.getHeight(), 600);
    EXPECT_EQ (processor.getUiWidth(), 520);
    EXPECT_EQ (processor.getUiHeight(), 600);
    EXPECT_EQ (editor.getMainPanel().getBounds(), juce::Rectangle<int> (0, 0, 520, 600));
    // The 16 x 16 corner sits against the bottom right: 520 - 16 = 504 and 600 - 16 = 584.
    EXPECT_EQ (editor.getResizeCorner().getBounds(), juce::Rectangle<int> (504, 584, 16, 16));
    EXPECT_FLOAT_EQ (panelScale (editor), 1.0f);
}

// A project saved before its editor was ever shown opens the editor at the default
// size, not at the smallest one.
TEST (MorvettaAudioProcessorEditorTest, AStateSavedBeforeTheEditorOpenedOpensItAtTheDefaultSize)
{
    juce::MemoryBlock blob;
    // The temporary processor is gone after this statement, so only the bytes in the blob reach
    // the second one.
    MorvettaAudioProcessor().getStateInformation (blob);

    MorvettaAudioProcessor processor;
    processor.setStateInformation (blob.getData(), static_cast<int> (blob.getSize()));
    MorvettaAudioProcessorEditor editor (processor);

    EXPECT_EQ (editor.getWidth(), 520);
    EXPECT_EQ (editor.getHeight(), 600);
    EXPECT_FLOAT_EQ (panelScale (editor), 1.0f);
}

TEST (MorvettaAudioProcessorEditorTest, ScalesThePanelAsOnePicture)
{
    struct Case
    {
        int width, height;
        float scale;
    };
    // The scale is the smaller of width / 520 and height / 600, so the whole panel fits. For 1500
    // x 1000 that is min (2.88, 1.67), set by the height; for 600 x 900 it is min (1.15, 1.5), set
    // by the width; 700 x 600 stays at 1.0 with 180 pixels left over beside the panel.
    const Case cases[] { { 780, 900, 1.5f }, { 260, 300, 0.5f }, { 1500, 1000, 1.6666666f }, { 600, 900, 600.0f / 520.0f }, { 700, 600, 1.0f } };

    MorvettaAudioProcessor processor;
    MorvettaAudioProcessorEditor editor (processor);
    for (const auto& c : cases)
    {
        editor.setSize (c.width, c.height);

        EXPECT_FLOAT_EQ (panelScale (editor), c.scale) << c.width;
        // Scaling goes through the transform alone, which getBounds leaves out, so the panel's own
        // layout stays 520 x 600 at each size.
        EXPECT_EQ (editor.getMainPanel().getBounds(), juce::Rectangle<int> (0, 0, 520, 600));
        EXPECT_EQ (editor.getResizeCorner().getBounds(), juce::Rectangle<int> (c.width - 16, c.height - 16, 16, 16));
        EXPECT_EQ (processor.getUiWidth(), c.width);
        EXPECT_EQ (processor.getUiHeight(), c.height);
    }
}

TEST (MorvettaAudioProcessorEditorTest, RestoredSizeIsShownExactlyEvenOffTheCornersLimits)
{
    MorvettaAudioProcessor processor;
    // Stored before the editor is built, since the constructor takes its size from here. The width
    // is above the corner's maximum of 1040 and the shape is off its aspect ratio, yet neither may
    // be corrected.
    processor.setUiWidth (1500);
    processor.setUiHeight (1000);

    MorvettaAudioProcessorEditor editor (processor);

    EXPECT_EQ (editor.getWidth(), 1500);
    EXPECT_EQ (editor.getHeight(), 1000);
    EXPECT_FLOAT_EQ (panelScale (editor), 1.6666666f);
}

// A VST 2 host's wrapper marks the editor opaque; at a size off the panel's aspect ratio
// the strip beside the panel must still be drawn.
TEST (MorvettaAudioProcessorEditorTest, FillsWhatTheScaledPanelLeavesUncovered)
{
    MorvettaAudioProcessor processor;
    processor.setUiWidth (700);
    processor.setUiHeight (600);
    MorvettaAudioProcessorEditor editor (processor);
    editor.setOpaque (true);

    const auto picture = editor.createComponentSnapshot (editor.getLocalBounds());

    // At 700 x 600 the scale is 1.0 and the panel ends at x = 520, so both sampled points lie in
    // the uncovered strip, clear of the resize corner that starts at (684, 584).
    EXPECT_EQ (picture.getPixelAt (600, 300), editor.getTelkLookAndFeel().backgroundLowColour);
    EXPECT_EQ (picture.getPixelAt (690, 10), editor.getTelkLookAndFeel().backgroundLowColour);
}

TEST (MorvettaAudioProcessorEditorTest, ReopensAtTheSizeItWasClosedAt)
{
    MorvettaAudioProcessor processor;
    {
        MorvettaAudioProcessorEditor editor (processor);
        editor.setSize (650, 750);
    }
    MorvettaAudioProcessorEditor reopened (processor);

    EXPECT_EQ (reopened.getWidth(), 650);
    EXPECT_EQ (reopened.getHeight(), 750);
}

TEST (MorvettaAudioProcessorEditorTest, CornerKeepsTheLimitsAndTheAspectRatio)
{
    MorvettaAudioProcessor processor;
    MorvettaAudioProcessorEditor editor (processor);
    auto& constrainer = editor.getSizeConstrainer();

    EXPECT_EQ (constrainer.getMinimumWidth(), 260);
    EXPECT_EQ (constrainer.getMinimumHeight(), 300);
    EXPECT_EQ (constrainer.getMaximumWidth(), 1040);
    EXPECT_EQ (constrainer.getMaximumHeight(), 1200);
    // Compared exactly, so the expected ratio must be divided in float and then widened; 260.0 /
    // 300.0 in double is a slightly different number.
    EXPECT_EQ (constrainer.getFixedAspectRatio(), static_cast<double> (260.0f / 300.0f));

    const std::pair<juce::Rectangle<int>, juce::Rectangle<int>> drags[] {
        { { 0, 0, 10, 10 }, { 0, 0, 260, 300 } },
        { { 0, 0, 5000, 5000 }, { 0, 0, 1040, 1200 } },
    };
    for (const auto& [wanted, expected] : drags)
    {
        // The four flags name the edges being dragged: top, left, bottom, right. Bottom and right
        // together are what a pull on the corner moves, with the top left staying put.
        constrainer.setBoundsForComponent (&editor, wanted, false, false, true, true);
        EXPECT_EQ (editor.getBounds(), expected);
    }

    constrainer.setBoundsForComponent (&editor, { 0, 0, 700, 700 }, false, false, true, true);
    // A square request can't be kept at this ratio, and whole pixels miss it slightly (607 / 700
    // is 0.8671 against 0.8667), hence the tolerance.
    EXPECT_NEAR (static_cast<double> (editor.getWidth()) / editor.getHeight(), 260.0 / 300.0, 0.01);
}

TEST (MorvettaAudioProcessorEditorTest, InstallsItsLookAndFeelWhileOpen)
{
    MorvettaAudioProcessor processor;
    const TelkLookAndFeel* installed = nullptr;
    {
        MorvettaAudioProcessorEditor editor (processor);
        installed = &editor.getTelkLookAndFeel();

        EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), installed);
        EXPECT_EQ (&editor.getLookAndFeel(), installed);
        EXPECT_EQ (&editor.getMainPanel().getPresetBar().getSaveButton().getLookAndFeel(), installed);
    }
    // Looks at the type rather than comparing with the saved pointer, which by now refers to an
    // object destroyed along with its editor.
    EXPECT_EQ (dynamic_cast<TelkLookAndFeel*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);
}

TEST (MorvettaAudioProcessorEditorTest, ProcessorCreatesThisEditor)
{
    MorvettaAudioProcessor processor;
    // The caller owns what createEditor returns. Declared after the processor, the pointer deletes
    // the editor first, as JUCE requires.
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());

    EXPECT_NE (dynamic_cast<MorvettaAudioProcessorEditor*> (editor.get()), nullptr);
}

namespace
{
// The editor in a window with a title bar, as the Standalone app shows it, on a display that
// holds nothing else.
struct EditorInAppWindow
{
    OnScreenSession session;
    MorvettaAudioProcessor processor;
    MorvettaAudioProcessorEditor editor { processor };
    juce::DocumentWindow window { "Morvetta", juce::Colours::black, juce::DocumentWindow::closeButton };

    explicit EditorInAppWindow (juce::Point<int> topLeft)
    {
        window.setUsingNativeTitleBar (true);
        // The window only borrows the editor, which is a member here; passing true makes the
        // window size itself around it.
        window.setContentNonOwned (&editor, true);
        window.setTopLeftPosition (topLeft);
        window.setVisible (true);
        shown = waitUntilShown (window);
    }

    // Detaches the editor while both objects are still whole, before the members are destroyed.
    ~EditorInAppWindow() { window.clearContentComponent(); }

    // Initialised before the constructor's body runs, so the result stored there is kept.
    bool shown = false;
};
} // namespace

// In the Standalone app the editor fills a window with a title bar; dragged larger by its
// corner, that window must stay within the screen's usable area.
TEST (MorvettaAudioProcessorEditorOnScreenTest, DraggedLargerTheWindowStaysOnTheScreen)
{
    const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    if (display == nullptr)
        GTEST_SKIP() << "no display; scripts/with-desktop.sh gives one";

    EditorInAppWindow app (display->userArea.getTopLeft() + juce::Point<int> (40, 60));
    ASSERT_TRUE (app.session.startedClear()) << "left on the display:" << app.session.leftovers();
    ASSERT_TRUE (app.shown) << "the window never showed";
    auto& editor = app.editor;
    auto& window = app.window;

    const auto drag = [&] (int width, int height)
    {
        // Keeps the editor's position inside the window and changes only the size, as a corner
        // drag does.
        editor.getSizeConstrainer().setBoundsForComponent (&editor, editor.getBounds().withSize (width, height), false, false, true, true);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
    };

    drag (5000, 5000);
    const auto shown = window.getScreenBounds();
    EXPECT_TRUE (display->userArea.contains (editor.getScreenBounds())) << editor.getScreenBounds().toString();
    EXPECT_TRUE (display->userArea.contains (shown)) << shown.toString();
    // Together with the check above, this puts the gap below the window between 0 and 4 pixels. It
    // relies on the height running out before the corner's 1040 x 1200 maximum is reached.
    EXPECT_LE (display->userArea.getBottom() - shown.getBottom(), 4) << "stops at the screen's edge: " << shown.toString();
    EXPECT_NEAR (static_cast<double> (editor.getWidth()) / editor.getHeight(), 260.0 / 300.0, 0.005);

    // Within the room the corner's own limits still hold.
    drag (390, 450);
    // 390 x 450 is 1.5 times 260 x 300, already on the ratio and within the limits, so it must
    // come through unchanged.
    EXPECT_EQ (editor.getBounds().getBottomRight(), juce::Point<int> (390, 450) + editor.getPosition());
    drag (10, 10);
    EXPECT_EQ (editor.getBounds().getBottomRight(), juce::Point<int> (260, 300) + editor.getPosition());
}

// The panel's double-click reset sets 520 x 600 directly; near the screen's bottom-right
// corner that pushed the window, its corner and close button past the edge.
TEST (MorvettaAudioProcessorEditorOnScreenTest, ResetOnTheBackgroundKeepsTheWindowOnTheScreen)
{
    const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    if (display == nullptr)
        GTEST_SKIP() << "no display; scripts/with-desktop.sh gives one";

    const auto area = display->userArea;
    struct Case
    {
        juce::Point<int> topLeft;
        bool roomForTheDefault;
    };
    const Case cases[] { { area.getTopLeft() + juce::Point<int> (40, 60), true },
                         { area.getBottomRight() - juce::Point<int> (360, 400), false } };

    for (const auto& c : cases)
    {
        EditorInAppWindow app (c.topLeft);
        ASSERT_TRUE (app.session.startedClear()) << "left on the display:" << app.session.leftovers();
        ASSERT_TRUE (app.shown) << "the window never showed";
        auto& editor = app.editor;
        // The editor opens at the default size, so it is shrunk first; the reset then has
        // something to grow from in both cases.
        editor.setSize (260, 300);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (100);

        auto& panel = editor.getMainPanel();
        // The handler is called directly. The point is inside the panel's own 520 x 600 bounds,
        // even though the editor is now just 260 wide.
        panel.mouseDoubleClick (mouseEventOn (panel, { 300.0f, 20.0f }, 2));
        juce::MessageManager::getInstance()->runDispatchLoopUntil (100);

        const auto shown = app.window.getScreenBounds();
        EXPECT_TRUE (area.contains (shown)) << shown.toString();
        // The processor must hold the size really reached, not the 520 x 600 that was asked for.
        EXPECT_EQ (app.processor.getUiWidth(), editor.getWidth());
        EXPECT_EQ (app.processor.getUiHeight(), editor.getHeight());
        if (c.roomForTheDefault)
        {
            EXPECT_EQ (editor.getWidth(), 520);
            EXPECT_EQ (editor.getHeight(), 600);
        }
        else
        {
            EXPECT_GT (editor.getWidth(), 260) << "it still grows as far as the screen allows";
            EXPECT_LE (area.getBottom() - shown.getBottom(), 4) << "stops at the screen's edge: " << shown.toString();
            EXPECT_NEAR (static_cast<double> (editor.getWidth()) / editor.getHeight(), 260.0 / 300.0, 0.005);
        }
    }
}

// A plug-in host embeds the editor in a window of its own and manages that window.
TEST (MorvettaAudioProcessorEditorOnScreenTest, OutsideAnApplicationWindowOnlyTheCornersLimitsHold)
{
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
        GTEST_SKIP() << "no display; scripts/with-desktop.sh gives one";
    const OnScreenSession session;
    ASSERT_TRUE (session.startedClear()) << "left on the display:" << session.leftovers();

    MorvettaAudioProcessor processor;
    MorvettaAudioProcessorEditor editor (processor);
    // Makes the editor a top-level window itself, with no DocumentWindow around it.
    editor.addToDesktop (0);
    // From y = 500 a height of 1200 reaches down to 1700, so on a display shorter than that the
    // full size is reached only if the screen's edge is ignored.
    editor.setTopLeftPosition (100, 500);
    editor.setVisible (true);

    EXPECT_FALSE (ScreenBoundedConstrainer::roomOnScreen (editor, { editor.getWidth(), editor.getHeight() }).has_value());
    editor.getSizeConstrainer().setBoundsForComponent (&editor, editor.getBounds().withSize (1040, 1200), false, false, true, true);
    EXPECT_EQ (editor.getWidth(), 1040);
    EXPECT_EQ (editor.getHeight(), 1200);
}
