/*
 * Checks the plug-in's main panel without a window: its layout, the knobs' binding and skew, the
 * limiter rings, the help box, the drawn picture, how captions fit, and tempo sync. Nearly all
 * tests start from a fresh processor, editor and panel, call the panel's event handlers directly,
 * then read back bounds, texts, parameters or pixels. No test here runs the message loop, so each
 * calls timerCallback itself where a parameter or activity value has to reach the controls. The
 * caption tests lay the text out again with the look and feel's own fonts and areas, then judge
 * the lines, the squeeze and the characters left.
 */
#include "editor/MorvettaAudioProcessorEditor.h"
#include "support/SyntheticMouse.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace
{
// Googletest builds a new fixture for each test, so a parameter, size or help text that one test
// changes does not carry over to the next.
struct PanelFixture : public ::testing::Test
{
    // The order of these three members matters: the editor is built on the processor and the panel
    // reference comes from the editor. Destruction runs the other way, so the editor goes before
    // the processor it uses.
    MorvettaAudioProcessor processor;
    MorvettaAudioProcessorEditor editor { processor };
    MainUI& panel = editor.getMainPanel();

    // Looks among the panel's direct children only, and takes the first with that name. A missing
    // name throws, which fails the running test and lets the function return a reference that
    // needs no null check.
    juce::Component& child (const juce::String& name)
    {
        for (auto* c : panel.getChildren())
            if (c->getName() == name)
                return *c;
        throw std::runtime_error (("no child " + name).toStdString());
    }

    // Turns findKnob's null into an exception naming the parameter. It suits parameters that have
    // a knob; for a choice parameter findKnob gives null, so this would throw.
    LabledParameterSlider& knob (const char* parameterId)
    {
        auto* found = panel.findKnob (parameterId);
        if (found == nullptr)
            throw std::runtime_error (std::string ("no knob ") + parameterId);
        return *found;
    }
};

// The commas of a braced list would split the arguments of an EXPECT macro; the parentheses of a
// call keep them together.
juce::Rectangle<int> rect (int x, int y, int w, int h)
{
    return { x, y, w, h };
}
} // namespace

// The rows tile the panel with a margin of 2: from the top 2 + 45 = 47, + 50 = 97, + 150 = 247, +
// 125 = 372, + 126 = 498, + 100 = 598, which leaves 2 of the 600. The three groups of the fourth
// row fill its width the same way: 2 + 100 = 102, + 226 = 328, + 190 = 518. A change to one height
// or width therefore moves the entries after it too.
TEST_F (PanelFixture, LaysOutEveryChildAt520By600)
{
    // Each entry holds a function, not a reference, so the lookup runs in the loop below. A lookup
    // that throws ends the test there, after the earlier rows have been compared.
    const std::pair<std::function<juce::Component&()>, juce::Rectangle<int>> layout[] {
        { [&]() -> juce::Component&
          { return panel.getLogo(); },
          rect (2, 2, 60, 45) },
        { [&]() -> juce::Component&
          { return panel.getPresetBar(); },
          rect (2, 47, 516, 50) },
        { [&]() -> juce::Component&
          { return child ("tapGroup"); },
          rect (2, 97, 516, 150) },
        { [&]() -> juce::Component&
          { return panel.getAlgorithmButtons(); },
          rect (10, 115, 96, 124) },
        { [&]() -> juce::Component&
          { return knob (morvetta::ids::morphRate); },
          rect (109, 129, 82, 110) },
        { [&]() -> juce::Component&
          { return knob (morvetta::ids::density); },
          rect (194, 129, 82, 110) },
        { [&]() -> juce::Component&
          { return knob (morvetta::ids::preDelay); },
          rect (279, 129, 82, 110) },
        { [&]() -> juce::Component&
          { return knob (morvetta::ids::size); },
          rect (364, 129, 82, 110) },
        { [&]() -> juce::Component&
          { return panel.getLampGroup(); },
          rect (449, 115, 61, 124) },
        { [&]() -> juce::Component&
          { return panel.getSyncLamp(); },
          rect (453, 129, 53, 21) },
        { [&]() -> juce::Component&
          { return panel.getFreezeLamp(); },
          rect (453, 150, 53, 21) },
        { [&]() -> juce::Component&
          { return child ("fbGroup"); },
          rect (2, 247, 516, 125) },
        { [&]() -> juce::Component&
          { return knob (morvetta::ids::amount); },
          rect (14, 279, 75, 85) },
        { [&]() -> juce::Component&
          { return knob (morvetta::ids::xTalk); },
          rect (97, 279, 75, 85) },
        { [&]() -> juce::Component&
          { return knob (morvetta::ids::lowCut); },
          rect (180, 279, 75, 85) },
        { [&]() -> juce::Component&
          { return knob (morvetta::ids::highCut); },
          rect (263, 279, 75, 85) },
        { [&]() -> juce::Component&
          { return knob (morvetta::ids::peakLimit); },
          rect (346, 279, 75, 85) },
        { [&]() -> juce::Component&
          { return knob (morvetta::ids::rmsLimit); },
          rect (429, 279, 75, 85) },
        { [&]() -> juce::Component&
          { return child ("outGroup"); },
          rect (2, 372, 100, 126) },
        { [&]() -> juce::Component&
          { return knob (morvetta::ids::mix); },
          rect (10, 404, 84, 86) },
        { [&]() -> juce::Component&
          { return child ("eqGroup"); },
          rect (102, 372, 226, 126) },
        { [&]() -> juce::Component&
          { return knob (morvetta::ids::fbEqFreq); },
          rect (110, 404, 70, 86) },
        { [&]() -> juce::Component&
          { return knob (morvetta::ids::fbEqWidth); },
          rect (180, 404, 70, 86) },
        { [&]() -> juce::Component&
          { return knob (morvetta::ids::fbEqCut); },
          rect (250, 404, 70, 86) },
        { [&]() -> juce::Component&
          { return child ("bypassLimiterGroup"); },
          rect (328, 372, 190, 126) },
        { [&]() -> juce::Component&
          { return knob (morvetta::ids::threshold); },
          rect (336, 404, 87, 86) },
        { [&]() -> juce::Component&
          { return knob (morvetta::ids::release); },
          rect (423, 404, 87, 86) },
        { [&]() -> juce::Component&
          { return panel.getHelpGroup(); },
          rect (2, 498, 516, 100) },
        { [&]() -> juce::Component&
          { return panel.getPartnerImage(); },
          rect (6, 514, 100, 80) },
        { [&]() -> juce::Component&
          { return panel.getHelpLabel(); },
          rect (106, 514, 408, 80) },
    };
    for (const auto& [component, bounds] : layout)
        EXPECT_EQ (component().getBounds(), bounds) << component().getName();

    // Captions sit directly above their knobs, as wide as them.
    const auto& caption = knob (morvetta::ids::morphRate).getCaption();
    // With the panel as its parent, the caption's coordinates can be compared directly with the
    // knob's: its bottom, 129, is the knob's top, and 82 is the knob's width.
    EXPECT_EQ (caption.getParentComponent(), &panel);
    EXPECT_EQ (caption.getBottom(), 129);
    EXPECT_EQ (caption.getWidth(), 82);

    // The two lamps stand level with the algorithm lamps' top two rows.
    const auto& lamps = panel.getAlgorithmButtons();
    // A button's y counts from the top of its group, so the group's y is added to get panel
    // coordinates. Button 4 is the top lamp and button 3 the next: 115 + 14 = 129 for Sync, 115 +
    // 35 = 150 for Freeze.
    EXPECT_EQ (panel.getSyncLamp().getY(), lamps.getY() + lamps.getButton (4)->getY());
    EXPECT_EQ (panel.getFreezeLamp().getY(), lamps.getY() + lamps.getButton (3)->getY());
}

// One knob for every parameter that is not a choice, each bound to its parameter and
// captioned with its name, added to the panel in host order; a choice has no knob.
TEST_F (PanelFixture, KnobsFollowTheParameterTable)
{
    // Filled in table order and compared below with the knobs in child order.
    std::vector<const juce::Component*> listedKnobs;
    for (const auto& row : morvetta::parameterTable)
    {
        auto* found = panel.findKnob (row.id);
        // Fix Sync, Freeze and the algorithm have lamps instead, so finding a knob for a choice
        // row is a failure, and the row stays out of the list.
        if (row.kind == morvetta::ParameterKind::choice)
        {
            EXPECT_EQ (found, nullptr) << row.id;
            continue;
        }

        // Stops the test here, as the next lines dereference the pointer.
        ASSERT_NE (found, nullptr) << row.id;
        EXPECT_EQ (&found->getParameter(), morvetta::findParameter (processor, row.id)) << row.id;
        EXPECT_EQ (found->getCaption().getText(), row.name) << row.id;
        listedKnobs.push_back (found);
    }

    // The cast keeps the knobs and drops captions, groups and lamps. JUCE lists children from back
    // to front, which is the order they were added in when nothing has restacked them.
    std::vector<const juce::Component*> childKnobs;
    for (auto* c : panel.getChildren())
        if (dynamic_cast<LabledParameterSlider*> (c) != nullptr)
            childKnobs.push_back (c);
    // Compares pointers in sequence, so a knob in the wrong place fails, and so does an extra knob
    // that belongs to no row of the table.
    EXPECT_EQ (childKnobs, listedKnobs);
}

TEST_F (PanelFixture, SkewsTheFrequencyKnobs)
{
    // The value at the middle of the knob's travel. An unskewed knob such as mix gives 0.5. With
    // 0.2 the first half of the turn covers only the lowest fifth of the range, for finer control
    // there; with 0.8 it is the top fifth that gets half the turn.
    const std::pair<const char*, double> midPoints[] { { morvetta::ids::lowCut, 0.2 }, { morvetta::ids::highCut, 0.2 }, { morvetta::ids::fbEqFreq, 0.2 }, { morvetta::ids::fbEqCut, 0.8 }, { morvetta::ids::mix, 0.5 }, { morvetta::ids::amount, 0.5 } };
    for (const auto& [id, midPoint] : midPoints)
        EXPECT_NEAR (knob (id).proportionOfLengthToValue (0.5), midPoint, 1.0e-9) << id;
}

// A ring's alpha is the activity limited to 0..1, times 255 with the fraction dropped: 0.5 gives
// 127 (0x7F), 0.3 gives 76 (0x4C), 0.8 gives 204 (0xCC), while 1.5 gives 255 and -0.2 gives 0. The
// colour part stays set even when the alpha is 0.
TEST_F (PanelFixture, RingsShowTheLimitersActivityAndFade)
{
    struct Case
    {
        float rms, peak, sidechainRms, sidechainPeak;
        // The threshold ring shows the larger of the two sidechain values in that one's colour: at
        // 0.3 and 0.8 it takes the peak's red. When they are equal, as in the first and third
        // case, it takes the RMS colour.
        juce::uint32 rmsRing, peakRing, thresholdRing;
    };
    const Case cases[] {
        { 0.0f, 0.0f, 0.0f, 0.0f, 0x00FF4500, 0x00FF0000, 0x00FF4500 },
        { 1.0f, 1.5f, 0.3f, 0.8f, 0xFFFF4500, 0xFFFF0000, 0xCCFF0000 },
        { 0.5f, -0.2f, 0.3f, 0.3f, 0x7FFF4500, 0x00FF0000, 0x4CFF4500 },
    };
    auto& activity = processor.getLimiterActivity();
    const auto ring = [&] (const char* id)
    { return knob (id).findColour (juce::Slider::backgroundColourId).getARGB(); };
    for (const auto& c : cases)
    {
        // All four are written again for each case, because the tick of the case before left faded
        // values behind.
        activity.rmsLimitActivity = c.rms;
        activity.peakLimitActivity = c.peak;
        activity.sidechainRmsActivity = c.sidechainRms;
        activity.sidechainPeakActivity = c.sidechainPeak;

        // One tick first colours the rings from the current values and then halves them. That is
        // why the rings below match the full values and the activities match half of them.
        panel.timerCallback();

        EXPECT_EQ (ring (morvetta::ids::rmsLimit), c.rmsRing);
        EXPECT_EQ (ring (morvetta::ids::peakLimit), c.peakRing);
        EXPECT_EQ (ring (morvetta::ids::threshold), c.thresholdRing);
        EXPECT_FLOAT_EQ (activity.rmsLimitActivity.load(), c.rms * 0.5f);
        EXPECT_FLOAT_EQ (activity.sidechainPeakActivity.load(), c.sidechainPeak * 0.5f);
    }

    // About 30 ticks a second, so a burst of 1.0 is down to an eighth after three ticks, roughly a
    // tenth of a second.
    EXPECT_EQ (panel.getTimerInterval(), 33);

    // A single burst halves at every tick.
    activity.peakLimitActivity = 1.0f;
    // The activity goes 1, 0.5, 0.25, 0.125, and times 255 that is 255, 127.5, 63.75 and 31.875,
    // each cut to a whole number.
    const juce::uint8 alphas[] { 255, 127, 63, 31 };
    for (const auto alpha : alphas)
    {
        panel.timerCallback();
        EXPECT_EQ (knob (morvetta::ids::peakLimit).findColour (juce::Slider::backgroundColourId).getAlpha(), alpha);
    }
}

// The panel receives the event and picks the text by the component the event is for, so each row
// only needs an event made for its component. An ignored event would leave the text of the row
// before, which starts differently, and the row would fail.
TEST_F (PanelFixture, ShowsTheHelpTextOfWhatThePointerEnters)
{
    // The box stays empty until the pointer has entered something.
    EXPECT_TRUE (panel.getHelpLabel().getText().isEmpty());

    // Only the start of each text is fixed here, so the wording after it can change without
    // touching this table.
    const std::pair<juce::Component*, const char*> table[] {
        { &panel, "Morvetta\nA unique stereo delay system producing other worldly echoes using granular techniques, where each grain is from a different point in the delay buffer." },
        { &knob (morvetta::ids::morphRate), "Grain Rate: The rate at which the Delay grains swap.\nA low value leads to long grains and a slow transformation between delay lengths. A high value leads to an ever changing delay - quickly swapping between different delay lengths. " },
        { &knob (morvetta::ids::density), "Density: " },
        { &knob (morvetta::ids::preDelay), "Fixed Delay: " },
        { &knob (morvetta::ids::size), "Variable Delay: " },
        { &knob (morvetta::ids::amount), "Feedback Amount: Delay feedback leading into self-oscillation. Don't worry, the limiters will save your speakers. \nA Higher" },
        { &knob (morvetta::ids::xTalk), "Crosstalk Amount: " },
        { &knob (morvetta::ids::lowCut), "Low Cut: A Low Cut (high pass) filter in the feedback loop \nA 12dB per octave filter to cut low sounds and DC from the FB loop and the output. " },
        { &knob (morvetta::ids::highCut), "High Cut: " },
        { &knob (morvetta::ids::peakLimit), "Peak Limiter (dB): " },
        { &knob (morvetta::ids::rmsLimit), "RMS Limiter (dB): " },
        { &knob (morvetta::ids::mix), "Wet / Dry: The wet dry mix of the output \nThis is placed after the Sidechain Limiter." },
        { &knob (morvetta::ids::fbEqFreq), "Feedback Peak (cut) EQ Frequency: " },
        { &knob (morvetta::ids::fbEqCut), "Feedback Peak EQ cut amount: " },
        { &knob (morvetta::ids::fbEqWidth), "Feedback Peak (cut) EQ width: " },
        { &knob (morvetta::ids::threshold), "Limiter Threshold (dB): " },
        { &knob (morvetta::ids::release), "Limiter Release (ms): " },
        { panel.getAlgorithmButtons().getButton (0), "Clean Random: " },
        { panel.getAlgorithmButtons().getButton (1), "Smooth Random: " },
        { panel.getAlgorithmButtons().getButton (2), "Marching Random: Evolving random.\n" },
        { panel.getAlgorithmButtons().getButton (3), "Flangoid: " },
        { panel.getAlgorithmButtons().getButton (4), "Phasoid: " },
        { &panel.getSyncLamp(), "Sync: Fix Delay follows the host's tempo as a note length.\n" },
        { &panel.getFreezeLamp(), "Freeze: The delay lines stop taking input and loop their last 1.5 seconds.\n" },
        { &panel.getLogo(), "TelkDSP\n" },
        { &panel.getHelpLabel(), "Thanks\n" },
        { &panel.getPartnerImage(), "Qor\n" },
    };
    for (const auto& [component, expectedStart] : table)
    {
        panel.mouseEnter (mouseEventOn (*component));
        EXPECT_TRUE (panel.getHelpLabel().getText().startsWith (expectedStart)) << expectedStart;
    }
}

// The help box says what the plug-in does: the filters' slope, X-Talk at Feedback 0 above
// Density 1, Var Delay's lowest for Flangoid, the Fix Delay knob's note values while synced.
TEST_F (PanelFixture, TheHelpTextsTellWhatThePluginDoes)
{
    // The help text must contain the first phrase and must not contain the second, so a text that
    // gives both the right and the wrong figure fails as well.
    struct Case
    {
        const juce::Component* control;
        const char* says;
        const char* doesNotSay;
    };
    const Case cases[] {
        { &knob (morvetta::ids::lowCut), "A 12dB per octave filter to cut low sounds", "6dB" },
        { &knob (morvetta::ids::highCut), "A 12dB per octave filter to cut higher", "6dB" },
        { &knob (morvetta::ids::xTalk), "at Feedback 0 too while Density is above 1.0", "only has an effect if the feedback is set > 0" },
        { panel.getAlgorithmButtons().getButton (3), "(5-20ms, 5ms being its lowest)", "1-20ms" },
        { panel.getAlgorithmButtons().getButton (2), "Evolving random.\n", "random ." },
        { &knob (morvetta::ids::preDelay), "in milliseconds", "note value" },
    };
    for (const auto& c : cases)
    {
        // Asks for the text directly, without a pointer event, so the help box is not involved
        // until the end of the test.
        const auto help = panel.getHelpText (c.control);
        EXPECT_TRUE (help.contains (c.says)) << help;
        EXPECT_FALSE (help.contains (c.doesNotSay)) << help;
    }

    auto& fixSync = *processor.getParameterSet().fixSync;
    // The host's side of a parameter takes values from 0 to 1, so choice index 6 is converted
    // first.
    fixSync.setValueNotifyingHost (fixSync.convertTo0to1 (6.0f));
    // The knob learns of the sync setting at its own timer tick. Without this call it would still
    // be in milliseconds and the assertion after it would stop the test.
    knob (morvetta::ids::preDelay).timerCallback();
    ASSERT_TRUE (knob (morvetta::ids::preDelay).isSynced());
    const auto synced = panel.getHelpText (&knob (morvetta::ids::preDelay));
    EXPECT_TRUE (synced.contains ("note value from 1/32 to 1/2")) << synced;
    EXPECT_FALSE (synced.contains ("milliseconds")) << synced;
    // The pointer's way to the text must give the same result as the direct question above.
    panel.mouseEnter (mouseEventOn (knob (morvetta::ids::preDelay)));
    EXPECT_EQ (panel.getHelpLabel().getText(), synced);
}

// The title shows the build's version, the project's.
TEST_F (PanelFixture, ShowsTheBuildsVersion)
{
    EXPECT_EQ (MainUI::versionText(), "V" + juce::String (JucePlugin_VersionString));
    // Holds only while the project's own version is not 0.93.
    EXPECT_NE (MainUI::versionText(), "V0.93");
}

// The pointer enters whatever is topmost under it: a selector's text is a label of its own.
TEST_F (PanelFixture, EachControlOfThePresetBarShowsAHelpTextOfItsOwn)
{
    auto& bar = panel.getPresetBar();
    const std::pair<juce::Component*, const char*> table[] {
        { &bar.getGroupCombo(), "Group: " },
        { &bar.getPresetCombo(), "Preset: " },
        { &bar.getPreviousGroupButton(), "Previous Group: " },
        { &bar.getNextGroupButton(), "Next Group: " },
        { &bar.getPreviousPresetButton(), "Previous Preset: " },
        { &bar.getNextPresetButton(), "Next Preset: " },
        { &bar.getSaveButton(), "Save: " },
        { &bar.getFolderButton(), "Preset Folder: " },
    };
    juce::StringArray shown;
    for (const auto& [control, expectedStart] : table)
    {
        // The control's centre is given in its own coordinates, and getComponentAt expects the
        // panel's.
        const auto centre = panel.getLocalPoint (control, control->getLocalBounds().getCentre());
        auto* entered = panel.getComponentAt (centre);
        ASSERT_NE (entered, nullptr) << expectedStart;
        // A combo box is covered by its text label, so the hit may be the control itself or a
        // direct child of it.
        EXPECT_TRUE (entered == control || entered->getParentComponent() == control) << expectedStart;

        // The event names the component that was hit, not the control, so the panel has to find
        // the selector's text from the label inside it.
        panel.mouseEnter (mouseEventOn (*entered));
        EXPECT_TRUE (panel.getHelpLabel().getText().startsWith (expectedStart)) << panel.getHelpLabel().getText();
        shown.addIfNotAlreadyThere (panel.getHelpLabel().getText());
    }
    // Duplicates were not added, so eight entries mean that no two of the eight controls share a
    // text.
    EXPECT_EQ (shown.size(), 8);
}

TEST_F (PanelFixture, ComponentsOutsideTheHelpTableLeaveTheTextAlone)
{
    // Puts a text in the box first. With an empty box, an event that clears the text could not be
    // told from one that leaves it alone.
    panel.mouseEnter (mouseEventOn (knob (morvetta::ids::mix)));
    const auto shown = panel.getHelpLabel().getText();

    // The list names the base class because pointers to different component classes would not
    // deduce to one type.
    for (juce::Component* other : std::initializer_list<juce::Component*> { &knob (morvetta::ids::mix).getCaption(), &panel.getPresetBar().getGroupBox(), &panel.getPresetBar().getPresetBox() })
    {
        panel.mouseEnter (mouseEventOn (*other));
        EXPECT_EQ (panel.getHelpLabel().getText(), shown);
    }
}

// Only the size: the Standalone app shows the editor below its own banner, and moving it
// to the window's corner would hide the title under the banner.
TEST_F (PanelFixture, DoubleClickOnTheBackgroundResetsTheEditorSizeKeepingItsPlace)
{
    // One and a half times the normal 520 by 600, and 30 down from the top as if below a banner.
    editor.setBounds (0, 30, 780, 900);
    // A double click made for a knob must not reset the size; the one made for the panel itself
    // does.
    panel.mouseDoubleClick (mouseEventOn (knob (morvetta::ids::mix), {}, 2));
    EXPECT_EQ (editor.getWidth(), 780);

    panel.mouseDoubleClick (mouseEventOn (panel, { 300.0f, 20.0f }, 2));
    EXPECT_EQ (editor.getBounds(), rect (0, 30, 520, 600));
    // The size kept in the processor has to follow the reset as well as the editor's own bounds.
    EXPECT_EQ (processor.getUiWidth(), 520);
    EXPECT_EQ (processor.getUiHeight(), 600);
}

TEST_F (PanelFixture, RendersTheWholeEditor)
{
    // At a scale of 1.0 one pixel is one layout unit, so the coordinates below can be read off the
    // layout. The size is asserted before any pixel is read.
    const auto image = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
    ASSERT_EQ (image.getBounds(), rect (0, 0, 520, 600));

    // The background gradient runs from dark red at the bottom left to lighter red.
    const auto bottomLeft = image.getPixelAt (1, 598);
    const auto topRight = image.getPixelAt (518, 1);
    EXPECT_GT (bottomLeft.getRed(), 0x50);
    EXPECT_LT (bottomLeft.getGreen(), 0x40);
    EXPECT_GT (topRight.getRed(), bottomLeft.getRed());

    // The title is drawn in the light text colour in the middle of its band, and nowhere
    // near its left end.
    int lightTitlePixels = 0;
    // The area is 160 by 38, 6080 pixels, of which more than 150 must be bright. The low bar
    // leaves room for differences in how fonts are smoothed.
    for (int y = 5; y < 43; ++y)
        for (int x = 180; x < 340; ++x)
            lightTitlePixels += image.getPixelAt (x, y).getBrightness() > 0.85f ? 1 : 0;
    EXPECT_GT (lightTitlePixels, 150);

    // A knob's black body at the centre of its drawing area, inside a red panel.
    const auto& mix = knob (morvetta::ids::mix);
    // With mix at 10, 404 and 84 by 86 in size this reads the pixel at 52, 439; the bottom 16 rows
    // do not count as drawing area.
    const auto centre = image.getPixelAt (mix.getX() + mix.getWidth() / 2, mix.getY() + (mix.getHeight() - 16) / 2);
    EXPECT_LT (centre.getBrightness(), 0.25f);
    EXPECT_LT (image.getPixelAt (mix.getX() + 2, mix.getY() + 40).getGreen(), 0x40);
}

namespace
{
// How the framework fits a caption into its area: on how many lines, at what horizontal
// scale of its natural width, and whether every character made it (not cut to "...").
struct Fit
{
    size_t lines;
    // 1.0 is the natural width, and 0.85 means squeezed by 15 %.
    float scale;
    bool whole;
};

// Leaves out white space, which fitting may drop at the ends or where a line breaks. A text cut to
// "Fre..." still differs from "Freeze", through the missing letters and the added dots.
juce::String visibleCharacters (const juce::GlyphArrangement& glyphs)
{
    juce::String characters;
    for (const auto& glyph : glyphs)
        if (! glyph.isWhitespace())
            characters += glyph.getCharacter();
    return characters;
}

// From the left edge of the first glyph to the right edge of the last, so it is a true width only
// for text on one line. Without glyphs it gives 0, as there is no first or last glyph to ask for.
float extent (juce::GlyphArrangement& glyphs)
{
    return glyphs.getNumGlyphs() == 0 ? 0.0f : glyphs.getGlyph (glyphs.getNumGlyphs() - 1).getRight() - glyphs.getGlyph (0).getLeft();
}

// The text needs at least one visible character, since its natural width is the divisor of the
// scale. The scale means something only when the result is one line, so callers check the lines
// too.
Fit fitAsDrawn (const juce::Font& font, const juce::String& text, juce::Rectangle<int> area, juce::Justification justification, int maximumLines, float minimumHorizontalScale)
{
    juce::GlyphArrangement fitted, natural;
    fitted.addFittedText (font, text, static_cast<float> (area.getX()), static_cast<float> (area.getY()), static_cast<float> (area.getWidth()), static_cast<float> (area.getHeight()), justification, maximumLines, minimumHorizontalScale);
    // addFittedText trims the text as well; outer spaces left in here would make the fitted text
    // look squeezed.
    natural.addLineOfText (font, text.trim(), 0.0f, 0.0f);

    // Glyphs on one line share a baseline. Rounding to whole pixels keeps tiny float differences
    // from counting as further lines.
    std::set<int> baselines;
    for (const auto& glyph : fitted)
        baselines.insert (juce::roundToInt (glyph.getBaselineY()));

    juce::GlyphArrangement plain;
    plain.addLineOfText (font, text, 0.0f, 0.0f);
    return { baselines.size(), extent (fitted) / extent (natural), visibleCharacters (fitted) == visibleCharacters (plain) };
}

// As LookAndFeel_V2::drawLabel fits a label's text.
Fit fitLabel (juce::LookAndFeel& lookAndFeel, juce::Label& label)
{
    const auto font = lookAndFeel.getLabelFont (label);
    const auto area = lookAndFeel.getLabelBorderSize (label).subtractedFrom (label.getLocalBounds());
    // As many lines as fit in the height, but at least one: an area 30 high with a font 14 high
    // allows 2, and one lower than the font still allows 1.
    return fitAsDrawn (font, label.getText(), area, label.getJustificationType(), juce::jmax (1, static_cast<int> (static_cast<float> (area.getHeight()) / font.getHeight())), label.getMinimumHorizontalScale());
}

// Uses the font and area that the look and feel itself places the caption with, so the measure
// follows any change there. Up to ten lines are allowed, so a caption that is too long can wrap
// and be noticed. A minimum scale of 0 selects JUCE's default.
Fit fitToggle (TelkLookAndFeel& lookAndFeel, juce::ToggleButton& button)
{
    const auto caption = lookAndFeel.toggleCaptionPlacement (button);
    return fitAsDrawn (caption.font, button.getButtonText(), caption.area, juce::Justification::centredLeft, 10, 0.0f);
}

// Walks the whole tree below the parent and hands each caption to visit as its text and a function
// that measures its fit. The two kinds of function have different types, so visit has to accept
// either, for instance with an auto parameter.
template<typename Visit>
void forEachCaption (juce::Component& parent, Visit&& visit)
{
    for (auto* child : parent.getChildren())
    {
        // Being attached to another component marks a knob's caption; the help box and the knobs'
        // value boxes are labels too but are passed over.
        if (auto* label = dynamic_cast<juce::Label*> (child); label != nullptr && label->getAttachedComponent() != nullptr)
            visit (label->getText(), [label] (TelkLookAndFeel& lookAndFeel)
                   { return fitLabel (lookAndFeel, *label); });
        else if (auto* button = dynamic_cast<juce::ToggleButton*> (child))
            visit (button->getButtonText(), [button] (TelkLookAndFeel& lookAndFeel)
                   { return fitToggle (lookAndFeel, *button); });
        // Goes down into each child, whatever its kind, because the algorithm lamps sit inside a
        // group of their own.
        forEachCaption (*child, visit);
    }
}
} // namespace

// Every knob caption and lamp label shows whole, on one line, squeezed to no less than
// 85 % of its width, at the layout's own sizes.
TEST_F (PanelFixture, EveryCaptionShowsWholeOnOneLine)
{
    auto& lookAndFeel = editor.getTelkLookAndFeel();
    juce::StringArray captions;
    forEachCaption (panel, [&] (const juce::String& text, auto fit)
                    {
                        captions.add (text);
                        const auto result = fit (lookAndFeel);
                        EXPECT_EQ (result.lines, 1u) << text;
                        EXPECT_TRUE (result.whole) << text;
                        EXPECT_GE (result.scale, 0.85f) << text; });
    // 16 knobs, 5 algorithm lamps and the Sync and Freeze lamps. The count guards the checks
    // above, which would pass unseen if the walk found nothing.
    EXPECT_EQ (captions.size(), 23);
    EXPECT_TRUE (captions.contains ("Marching Rand"));
    EXPECT_TRUE (captions.contains ("Sync"));
    EXPECT_TRUE (captions.contains ("Freeze"));
    EXPECT_TRUE (captions.contains ("Peak Limit dB"));
}

namespace
{
// Does what one round of the controls' timers would do, for the three controls that follow the
// fixSync and freeze parameters here. Call it after a parameter change and before reading a lamp,
// the knob's mode or its caption.
void pollAll (MainUI& panel)
{
    panel.getSyncLamp().timerCallback();
    panel.getFreezeLamp().timerCallback();
    panel.findKnob (morvetta::ids::preDelay)->timerCallback();
}

// The name must match one of the choices exactly; for any other, indexOf gives -1, which is no
// choice's index.
void choose (juce::AudioParameterChoice& parameter, const juce::String& name)
{
    parameter.setValueNotifyingHost (parameter.convertTo0to1 (static_cast<float> (parameter.choices.indexOf (name))));
}

// The value box is the label among the slider's own children. The caption is the panel's child, so
// it cannot be mistaken for it. The fallback text makes a comparison fail with a readable message.
juce::String valueTextOf (juce::Slider& knob)
{
    for (auto* c : knob.getChildren())
        if (auto* box = dynamic_cast<juce::Label*> (c))
            return box->getText();
    return "no value box";
}
} // namespace

// The first time on, sync starts at "1/8"; each time after, at the division last chosen.
TEST_F (PanelFixture, TheSyncLampTurnsSyncOnAtTheLastDivisionAndTheKnobPicksTheNote)
{
    auto& fixSync = *processor.getParameterSet().fixSync;
    auto& preDelay = *processor.getParameterSet().preDelay;
    auto& fixDelay = knob (morvetta::ids::preDelay);
    auto& lamp = panel.getSyncLamp();
    // Kept to show below that switching sync on, picking a note and switching it off leave the
    // delay in milliseconds exactly as it was.
    const float delayBefore = preDelay.get();

    // The synchronous notification runs the lamp's handlers before the call returns, so the
    // parameter is already set on the next line. The knob still needs the poll.
    lamp.setToggleState (true, juce::sendNotificationSync);
    pollAll (panel);
    EXPECT_EQ (fixSync.getCurrentChoiceName(), "1/8");
    EXPECT_TRUE (fixDelay.isSynced());
    EXPECT_EQ (valueTextOf (fixDelay), "1/8");

    // While synced the arrow key steps the note, here from "1/8" to "1/8D", and not the
    // milliseconds.
    fixDelay.keyPressed (juce::KeyPress (juce::KeyPress::upKey));
    EXPECT_EQ (fixSync.getCurrentChoiceName(), "1/8D");

    lamp.setToggleState (false, juce::sendNotificationSync);
    pollAll (panel);
    EXPECT_EQ (fixSync.getIndex(), 0);
    EXPECT_FALSE (fixDelay.isSynced());
    EXPECT_EQ (preDelay.get(), delayBefore);
    EXPECT_EQ (valueTextOf (fixDelay), preDelay.getCurrentValueAsText());

    // No poll is needed before the check, as it reads the parameter that the lamp writes and not
    // the knob.
    lamp.setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (fixSync.getCurrentChoiceName(), "1/8D");
}

// The inner block destroys the first editor before the second is built on the same processor, so
// whatever restores the division cannot live in the editor.
TEST (MainUISyncMemoryTest, TheLastDivisionOutlivesTheEditor)
{
    MorvettaAudioProcessor processor;
    auto& fixSync = *processor.getParameterSet().fixSync;
    {
        MorvettaAudioProcessorEditor editor { processor };
        auto& panel = editor.getMainPanel();
        panel.getSyncLamp().setToggleState (true, juce::sendNotificationSync);
        // Without this the knob would still be in milliseconds and the key presses below would not
        // step the note.
        pollAll (panel);
        // Three steps up from "1/8" end at "1/4", a division that the first-time default could not
        // produce.
        for (int i = 0; i < 3; ++i)
            panel.findKnob (morvetta::ids::preDelay)->keyPressed (juce::KeyPress (juce::KeyPress::upKey));
        EXPECT_EQ (fixSync.getCurrentChoiceName(), "1/4");
        // Sync is off when the editor closes, so the parameter itself no longer holds "1/4" and
        // the division must be remembered elsewhere.
        panel.getSyncLamp().setToggleState (false, juce::sendNotificationSync);
    }

    MorvettaAudioProcessorEditor editor { processor };
    auto& panel = editor.getMainPanel();
    // A new editor shows the sync state from the start, before any poll.
    EXPECT_FALSE (panel.getSyncLamp().getToggleState());
    EXPECT_FALSE (panel.findKnob (morvetta::ids::preDelay)->isSynced());
    panel.getSyncLamp().setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (fixSync.getCurrentChoiceName(), "1/4");
}

// Automation reaches the lamps and the knob's role at the next poll, with the editor open.
TEST_F (PanelFixture, HostAutomationSwitchesTheLampsAndTheKnobsRole)
{
    auto& fixSync = *processor.getParameterSet().fixSync;
    auto& freeze = *processor.getParameterSet().freeze;
    auto& fixDelay = knob (morvetta::ids::preDelay);
    struct Step
    {
        const char* division;
        const char* frozen;
        const char* shown; // the Fix Delay knob's value box
    };
    // Covers the four combinations of sync and freeze on and off. "31.00" is the delay in
    // milliseconds, which no step changes, so it comes back once sync is off.
    const Step steps[] { { "1/2", "On", "1/2" }, { "1/16T", "Off", "1/16T" }, { "Off", "On", "31.00" }, { "Off", "Off", "31.00" } };
    for (const auto& step : steps)
    {
        SCOPED_TRACE (juce::String (step.division) + " " + step.frozen);
        choose (fixSync, step.division);
        choose (freeze, step.frozen);
        // Both parameters are set before the poll, so one round has to bring both lamps and the
        // knob up to date.
        pollAll (panel);

        const bool synced = juce::String (step.division) != "Off";
        EXPECT_EQ (panel.getSyncLamp().getToggleState(), synced);
        EXPECT_EQ (panel.getFreezeLamp().getToggleState(), juce::String (step.frozen) == "On");
        EXPECT_EQ (fixDelay.isSynced(), synced);
        EXPECT_EQ (valueTextOf (fixDelay), step.shown);
        EXPECT_EQ (fixDelay.getCaption().getText(), synced ? "Fix Sync" : "Fix Delay (ms)");
    }
}

// The synced knob's caption fits as its own caption does.
TEST_F (PanelFixture, TheSyncedCaptionShowsWholeOnOneLine)
{
    auto& fixSync = *processor.getParameterSet().fixSync;
    choose (fixSync, "1/16D");
    pollAll (panel);

    auto& caption = knob (morvetta::ids::preDelay).getCaption();
    // If the caption had not switched, the checks below would measure the unsynced one, which
    // EveryCaptionShowsWholeOnOneLine covers already.
    ASSERT_EQ (caption.getText(), "Fix Sync");
    const auto fit = fitLabel (editor.getTelkLookAndFeel(), caption);
    EXPECT_EQ (fit.lines, 1u);
    EXPECT_TRUE (fit.whole);
    EXPECT_GE (fit.scale, 0.85f);
}
