/*
 * Builds and runs the main panel. The constructor creates the controls and the help table that
 * points at them, resized() slices the panel into groups and places the controls over them, and
 * paint() draws the background and title behind. A timer then reads the limiter levels shared with
 * the processor, halves each one, and shows it as the strength of a knob's background colour.
 * Pointer events from nested children arrive here through the mouse listener, so hovering a
 * control puts its text in the help label. Keys reach the panel when it has the focus or when a
 * focused child leaves them unhandled.
 */
#include "editor/MainUI.h"

#include "editor/HelpTexts.h"

namespace
{
const juce::String panelTitle ("Morvetta");

// The knob area inside a group box: its frame and title band removed.
juce::Rectangle<int> groupInterior (const juce::Component& group)
{
    // getBounds() is in the panel's coordinates, which suits the controls because they are
    // children of the panel and not of the group box.
    auto area = group.getBounds().reduced (8);
    area.removeFromTop (10);
    return area;
}

juce::Rectangle<int> belowCaptions (juce::Rectangle<int> area)
{
    // A knob's caption is attached above it, outside the knob's own bounds, so this strip keeps
    // the caption from running into the group's title.
    area.removeFromTop (14);
    return area;
}
} // namespace

MainUI::MainUI (MorvettaAudioProcessor& processorToShow, TelkLookAndFeel& lookAndFeelToUse, const GestureClock& clock)
    : processor (processorToShow)
    , lookAndFeel (lookAndFeelToUse)
    , gestureClock (clock)
{
    // The group boxes come first because later siblings are drawn on top and get clicks first;
    // added after the knobs, they would cover them.
    addGroups();

    presetBar = std::make_unique<PresetGroupComponent> (processor.getPresetSystem()->getUIAccess());
    addAndMakeVisible (*presetBar);
    addAndMakeVisible (partnerImage);
    addAndMakeVisible (logo);
    addAndMakeVisible (helpLabel);
    helpLabel.getProperties().set (TelkLookAndFeel::LABEL_TEXT_SIZE, 1);

    // Every nested child reports its enter and double-click events here too.
    addMouseListener (this, true);

    tapGroup.setTextLabelPosition (juce::Justification::right);
    fbGroup.setTextLabelPosition (juce::Justification::right);
    outGroup.setTextLabelPosition (juce::Justification::left);
    bypassLimiterGroup.setTextLabelPosition (juce::Justification::right);
    eqGroup.setTextLabelPosition (juce::Justification::centred);

    algorithmButtons = std::make_unique<ParameterButtonGroup> (processor.getParameterSet().algorithm, gestureClock);
    addAndMakeVisible (*algorithmButtons);
    // The order matters from here: addLamps() looks up the pre-delay knob, and buildHelpTable()
    // dereferences the preset bar, the buttons and the lamps.
    addKnobs();
    addLamps();
    buildHelpTable();

    // Otherwise a click beside the controls would hand the focus to the first of them.
    setWantsKeyboardFocus (true);
    setFocusContainerType (juce::Component::FocusContainerType::keyboardFocusContainer);

    // Started last, as each tick looks up knobs that must already exist.
    startTimer (pollIntervalMs);
}

MainUI::~MainUI()
{
    stopTimer();
    removeMouseListener (this);
}

void MainUI::addGroups()
{
    for (auto* group : { &tapGroup, &fbGroup, &outGroup, &bypassLimiterGroup, &eqGroup, &helpGroup })
        addAndMakeVisible (group);
    helpGroup.getProperties().set (TelkLookAndFeel::GROUP_TYPE, static_cast<int> (TelkLookAndFeel::GreyWithDivider));
    helpGroup.setTextLabelPosition (juce::Justification::left);
}

std::unique_ptr<LabledParameterSlider> MainUI::makeLabledParameterSlider (juce::AudioProcessorParameterWithID* parameter)
{
    // The slider takes ownership of this raw pointer, so nothing here deletes it. The parameter is
    // dereferenced at once and must not be null.
    auto* caption = new juce::Label ({}, parameter->getName (1024));
    return std::make_unique<LabledParameterSlider> (processor.getPresetSystem()->getUIAccess(), caption, parameter, gestureClock);
}

void MainUI::addKnobs()
{
    for (const auto& row : morvetta::parameterTable)
    {
        // Choice parameters get no knob, so findKnob() returns null for their ids and knobFor()
        // must not be called with them.
        if (row.kind == morvetta::ParameterKind::choice)
            continue;
        knobs.push_back (makeLabledParameterSlider (morvetta::findParameter (processor, row.id)));
        addAndMakeVisible (*knobs.back());
    }

    // The cut and EQ frequencies spend more of the knob's travel on the low end.
    knobFor (morvetta::ids::lowCut).setSkewFactorFromMidPoint (0.2);
    // The sliders run from 0 to 1, so the middle of the knob's travel now stands for the
    // normalised value 0.2, and the other half covers 0.2 to 1.
    knobFor (morvetta::ids::highCut).setSkewFactorFromMidPoint (0.2);
    knobFor (morvetta::ids::fbEqFreq).setSkewFactorFromMidPoint (0.2);
    // This one is skewed the other way: half the travel covers 0 to 0.8, leaving the other half
    // for fine control of the top fifth.
    knobFor (morvetta::ids::fbEqCut).setSkewFactorFromMidPoint (0.8);
}

void MainUI::addLamps()
{
    lampGroup.getProperties().set (TelkLookAndFeel::GROUP_TYPE, static_cast<int> (TelkLookAndFeel::GreyWithDivider));
    addAndMakeVisible (lampGroup);

    const auto& parameters = processor.getParameterSet();
    const auto& divisions = processor.getNoteDivisionMemory();
    // The callback holds the division memory by reference, so that object must outlive the lamp.
    syncLamp = std::make_unique<ParameterLamp> (
        parameters.fixSync,
        "Sync",
        juce::Colour (0.8f, 1.0f, 1.0f, static_cast<juce::uint8> (255)),
        [&divisions]
        { return divisions.lastDivision(); },
        gestureClock);
    freezeLamp = std::make_unique<ParameterLamp> (
        parameters.freeze,
        "Freeze",
        juce::Colour (0.6f, 1.0f, 1.0f, static_cast<juce::uint8> (255)),
        []
        { return 1; },
        gestureClock);
    addAndMakeVisible (*syncLamp);
    addAndMakeVisible (*freezeLamp);

    // The first division is the fallback a double-click returns to when the preset names no choice
    // other than Off. The call also polls at once, so the knob takes its right role before the
    // first tick.
    knobFor (morvetta::ids::preDelay).followSyncChoice (parameters.fixSync, NoteDivisionMemory::firstDivision);
}

void MainUI::buildHelpTable()
{
    // Entries are keyed by component address, so a control replaced after this point would lose
    // its help text.
    helpTable.push_back ({ this, morvetta::help::productText });

    // The text follows the parameter the knob is bound to, even if it is driving the sync choice
    // now; getHelpText() handles the synced case.
    for (const auto& knob : knobs)
        helpTable.push_back ({ knob.get(), morvetta::help::textForKnob (knob->getParameter().paramID) });

    const auto algorithmTexts = static_cast<int> (std::size (morvetta::help::algorithmTexts));
    // The smaller count bounds both arrays: with five texts and four buttons, four entries are
    // added.
    for (int i = 0; i < juce::jmin (algorithmTexts, algorithmButtons->getNumButtons()); ++i)
        helpTable.push_back ({ algorithmButtons->getButton (i), morvetta::help::algorithmTexts[i] });
    helpTable.push_back ({ syncLamp.get(), morvetta::help::syncLampText });
    helpTable.push_back ({ freezeLamp.get(), morvetta::help::freezeLampText });

    auto& bar = *presetBar;
    const auto& barTexts = morvetta::help::presetBarTexts;
    for (const auto& [component, text] : std::initializer_list<std::pair<const juce::Component*, const char*>> {
             { &bar.getGroupCombo(), barTexts.groupMenu },
             { &bar.getPresetCombo(), barTexts.presetMenu },
             { &bar.getPreviousGroupButton(), barTexts.previousGroup },
             { &bar.getNextGroupButton(), barTexts.nextGroup },
             { &bar.getPreviousPresetButton(), barTexts.previousPreset },
             { &bar.getNextPresetButton(), barTexts.nextPreset },
             { &bar.getSaveButton(), barTexts.save },
             { &bar.getFolderButton(), barTexts.folder } })
        helpTable.push_back ({ component, text });

    helpTable.push_back ({ &logo, morvetta::help::makerText });
    helpTable.push_back ({ &helpLabel, morvetta::help::helpAcknowledgement });
    helpTable.push_back ({ &partnerImage, morvetta::help::partnerAcknowledgement });
}

LabledParameterSlider* MainUI::findKnob (const juce::String& parameterId) const
{
    for (const auto& candidate : knobs)
        if (candidate->getParameter().paramID == parameterId)
            return candidate.get();
    return nullptr;
}

LabledParameterSlider& MainUI::knobFor (const char* parameterId) const
{
    auto* found = findKnob (parameterId);
    // The id must belong to a knob. The assertion acts in debug builds only, so use findKnob()
    // where a knob may be absent.
    jassert (found != nullptr);
    return *found;
}

void MainUI::resized()
{
    // Each removeFrom call shrinks the area, so the order of the slices is the layout. At a height
    // of 600, 596 remain after the margin; the fixed bands take 45, 50, 100, 150 and 125, leaving
    // 126 for the bottom row.
    auto area = getLocalBounds().reduced (2);

    // The rest of this strip holds no control, because paintTitle() draws there.
    logo.setBounds (area.removeFromTop (45).removeFromLeft (60));
    presetBar->setBounds (area.removeFromTop (50));

    helpGroup.setBounds (area.removeFromBottom (100));
    auto helpArea = helpGroup.getBounds();
    helpArea.removeFromTop (12);
    helpArea = helpArea.reduced (4);
    partnerImage.setBounds (helpArea.removeFromLeft (100));
    helpLabel.setBounds (helpArea);

    tapGroup.setBounds (area.removeFromTop (150));
    fbGroup.setBounds (area.removeFromTop (125));
    outGroup.setBounds (area.removeFromLeft (100));
    bypassLimiterGroup.setBounds (area.removeFromRight (190));
    eqGroup.setBounds (area);

    // Comes last because it reads the bounds just given to the groups.
    layOutKnobGroups();
}

void MainUI::layOutKnobGroups()
{
    using namespace morvetta;

    // The algorithm lamps' panel narrows no further than keeps "Marching Rand" readable,
    // the Sync and Freeze lamps' panel keeps "Freeze" whole, and the knobs share the rest.
    auto taps = groupInterior (tapGroup);
    algorithmButtons->setBounds (taps.removeFromLeft (96));
    lampGroup.setBounds (taps.removeFromRight (61));
    taps = belowCaptions (taps);
    for (const auto* id : { ids::morphRate, ids::density, ids::preDelay, ids::size })
    {
        taps.removeFromLeft (3);
        knobFor (id).setBounds (taps.removeFromLeft (82));
    }

    // Level with the algorithm lamps' top two rows.
    const auto topRow = getLocalArea (algorithmButtons.get(), algorithmButtons->getButton (algorithmButtons->getNumButtons() - 1)->getBounds());
    const auto lampColumn = lampGroup.getBounds().reduced (4, 0);
    syncLamp->setBounds (lampColumn.withY (topRow.getY()).withHeight (topRow.getHeight()));
    freezeLamp->setBounds (syncLamp->getBounds().translated (0, topRow.getHeight()));

    auto feedback = belowCaptions (groupInterior (fbGroup));
    // Six columns, each nine tenths knob and one tenth gap, with half a gap at either end. A width
    // of 600 gives 5 before the first knob, 90 per knob and 10 between, 595 in all. The casts
    // round down, so the row cannot outgrow its box.
    const double feedbackColumn = feedback.getWidth() / 6.0;
    feedback.removeFromLeft (static_cast<int> (0.05 * feedbackColumn));
    bool first = true;
    for (const auto* id : { ids::amount, ids::xTalk, ids::lowCut, ids::highCut, ids::peakLimit, ids::rmsLimit })
    {
        if (! first)
            feedback.removeFromLeft (static_cast<int> (0.1 * feedbackColumn));
        first = false;
        knobFor (id).setBounds (feedback.removeFromLeft (static_cast<int> (0.9 * feedbackColumn)));
    }

    knobFor (ids::mix).setBounds (belowCaptions (groupInterior (outGroup)));

    auto limiter = belowCaptions (groupInterior (bypassLimiterGroup));
    const int half = limiter.getWidth() / 2;
    // Placed from the right, so an odd width leaves its spare pixel at the left edge.
    knobFor (ids::release).setBounds (limiter.removeFromRight (half));
    knobFor (ids::threshold).setBounds (limiter.removeFromRight (half));

    auto eq = belowCaptions (groupInterior (eqGroup));
    const int third = eq.getWidth() / 3;
    knobFor (ids::fbEqFreq).setBounds (eq.removeFromLeft (third));
    knobFor (ids::fbEqWidth).setBounds (eq.removeFromLeft (third));
    // Takes whatever is left, including the remainder of the division by three.
    knobFor (ids::fbEqCut).setBounds (eq);
}

void MainUI::paint (juce::Graphics& g)
{
    const auto w = static_cast<float> (getWidth());
    const auto h = static_cast<float> (getHeight());
    g.setGradientFill (juce::ColourGradient (lookAndFeel.backgroundLowColour, 0.0f, h, lookAndFeel.backgroundHighColour, w, 0.0f, false));
    g.fillRect (getLocalBounds());

    lookAndFeel.drawEmblem (g);

    paintTitle (g);
}

void MainUI::paintTitle (juce::Graphics& g)
{
    auto band = getLocalBounds().reduced (5).removeFromTop (40);
    const auto strip = band.removeFromBottom (2);
    auto textArea = band.reduced (5, 0);

    g.setColour (lookAndFeel.textColour);
    g.setFont (lookAndFeel.titleFont);
    g.drawText (panelTitle, textArea, juce::Justification::centred, true);
    g.setFont (lookAndFeel.headingFont);
    // The title is drawn before this slice is cut, which keeps it centred on the full width and
    // not on what the version text leaves.
    g.drawText (versionText(), textArea.removeFromRight (juce::jmin (100, textArea.getWidth())), juce::Justification::bottomRight, true);

    g.setColour (lookAndFeel.textColour.withAlpha (static_cast<juce::uint8> (0x7F)));
    g.fillRoundedRectangle (strip.reduced (10, 0).toFloat(), 2.25f);
}

juce::uint8 MainUI::ringAlpha (float level)
{
    if (level <= 0.0f)
        return 0;
    if (level >= 1.0f)
        return 255;
    // The factor just under 256 gives the alpha steps nearly equal shares of the range without
    // reaching 256: 0.5 becomes 127.
    return static_cast<juce::uint8> (static_cast<int> (level * 255.996f));
}

float MainUI::takeLevel (std::atomic<float>& level)
{
    // Halving here is what makes a ring fade once the engine stops raising it.
    const float value = level.load (std::memory_order_relaxed);
    // Call once per level and tick, since every call halves it. A level of 0.8 left alone reads
    // 0.8, 0.4, 0.2, which ringAlpha() turns into 204, 102 and 51.
    level.store (value * 0.5f, std::memory_order_relaxed);
    return value;
}

void MainUI::showActivity (LabledParameterSlider& knob, juce::Colour colour, float level)
{
    knob.setColour (juce::Slider::backgroundColourId, colour.withAlpha (ringAlpha (level)));
}

void MainUI::timerCallback()
{
    auto& activity = processor.getLimiterActivity();
    showActivity (knobFor (morvetta::ids::rmsLimit), lookAndFeel.rmsActivityColour, takeLevel (activity.rmsLimitActivity));
    showActivity (knobFor (morvetta::ids::peakLimit), lookAndFeel.peakActivityColour, takeLevel (activity.peakLimitActivity));

    // Both levels are taken before the comparison so that the one not shown fades too. A tie shows
    // the RMS colour.
    const float peak = takeLevel (activity.sidechainPeakActivity);
    const float rms = takeLevel (activity.sidechainRmsActivity);
    if (peak > rms)
        showActivity (knobFor (morvetta::ids::threshold), lookAndFeel.peakActivityColour, peak);
    else
        showActivity (knobFor (morvetta::ids::threshold), lookAndFeel.rmsActivityColour, rms);
}

void MainUI::mouseDoubleClick (const juce::MouseEvent& event)
{
    // Double-clicks on nested children arrive here as well; only one on the panel's own surface
    // may resize the parent.
    if (event.eventComponent == this)
        if (auto* parent = getParentComponent())
            parent->setSize (width, height);
}

juce::String MainUI::versionText()
{
    return "V" JucePlugin_VersionString;
}

juce::String MainUI::getHelpText (const juce::Component* component) const
{
    // While Sync is lit the Fix Delay knob picks a note value, not milliseconds.
    if (const auto* fixDelay = findKnob (morvetta::ids::preDelay); component == fixDelay && fixDelay->isSynced())
        return morvetta::help::syncedFixDelayText;

    // Searched after the synced case above, because the table also holds that knob's ordinary text
    // and would return it first.
    for (const auto& entry : helpTable)
        if (entry.component == component)
            return entry.text;

    return {};
}

void MainUI::mouseEnter (const juce::MouseEvent& event)
{
    // A combo box shows its text in a label of its own, which the pointer enters.
    const juce::Component* entered = event.eventComponent;
    if (auto* combo = dynamic_cast<const juce::ComboBox*> (entered->getParentComponent()))
        entered = combo;

    // A component without a text leaves the last one standing, so the label does not blank as the
    // pointer crosses gaps.
    if (const auto text = getHelpText (entered); text.isNotEmpty())
        helpLabel.setText (text, juce::dontSendNotification);
}

bool MainUI::keyPressed (const juce::KeyPress& key)
{
    auto* focused = juce::Component::getCurrentlyFocusedComponent();

    // JUCE presses buttons and opens menus on Return only.
    if (key == juce::KeyPress::spaceKey && focused != nullptr && isParentOf (focused)
        && (dynamic_cast<juce::Button*> (focused) != nullptr || dynamic_cast<juce::ComboBox*> (focused) != nullptr))
        return focused->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));

    // From the panel itself Tab enters the controls at the first, Shift-Tab at the last.
    if (focused == this && key.getKeyCode() == juce::KeyPress::tabKey)
    {
        const auto controls = createKeyboardFocusTraverser()->getAllComponents (this);
        if (controls.empty())
            return false;
        (key.getModifiers().isShiftDown() ? controls.back() : controls.front())->grabKeyboardFocus();
        return true;
    }

    return false;
}
