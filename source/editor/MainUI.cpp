#include "editor/MainUI.h"

#include "editor/HelpTexts.h"

namespace
{
const juce::String versionText ("V0.93");
const juce::String panelTitle ("Morvetta");
const juce::Colour orangeRed (0xFFFF4500);
const juce::Colour red (0xFFFF0000);

// The knob area inside a group box: its frame and title band removed.
juce::Rectangle<int> groupInterior (const juce::Component& group)
{
    auto area = group.getBounds().reduced (8);
    area.removeFromTop (10);
    return area;
}

juce::Rectangle<int> belowCaptions (juce::Rectangle<int> area)
{
    area.removeFromTop (14);
    return area;
}
} // namespace

MainUI::MainUI (MorvettaAudioProcessor& processorToShow, TelkLookAndFeel& lookAndFeelToUse)
    : processor (processorToShow)
    , lookAndFeel (lookAndFeelToUse)
{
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

    algorithmButtons = std::make_unique<ParameterButtonGroup> (processor.getParameterSet().algorithm);
    addAndMakeVisible (*algorithmButtons);
    addKnobs();
    buildHelpTable();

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
    auto* caption = new juce::Label ({}, parameter->getName (1024));
    return std::make_unique<LabledParameterSlider> (processor.getPresetSystem()->getUIAccess(), caption, parameter);
}

void MainUI::addKnobs()
{
    const auto& set = processor.getParameterSet();
    const std::pair<std::unique_ptr<LabledParameterSlider>*, juce::AudioProcessorParameterWithID*> knobs[] {
        { &morphRateSlider, set.morphRate },
        { &densitySlider, set.density },
        { &preDelaySlider, set.preDelay },
        { &sizeSlider, set.size },
        { &amountSlider, set.amount },
        { &xTalkSlider, set.xTalk },
        { &lowCutSlider, set.lowCut },
        { &highCutSlider, set.highCut },
        { &peakLimitSlider, set.peakLimit },
        { &rmsLimitSlider, set.rmsLimit },
        { &fbEqFreqSlider, set.fbEqFreq },
        { &fbEqCutSlider, set.fbEqCut },
        { &fbEqWidthSlider, set.fbEqWidth },
        { &mixSlider, set.mix },
        { &thresholdSlider, set.threshold },
        { &releaseSlider, set.release },
    };
    for (const auto& [member, parameter] : knobs)
    {
        *member = makeLabledParameterSlider (parameter);
        addAndMakeVisible (member->get());
    }

    // The cut and EQ frequencies spend more of the knob's travel on the low end.
    lowCutSlider->setSkewFactorFromMidPoint (0.2);
    highCutSlider->setSkewFactorFromMidPoint (0.2);
    fbEqFreqSlider->setSkewFactorFromMidPoint (0.2);
    fbEqCutSlider->setSkewFactorFromMidPoint (0.8);
}

void MainUI::buildHelpTable()
{
    const juce::Component* describedInOrder[] {
        this,
        morphRateSlider.get(),
        densitySlider.get(),
        preDelaySlider.get(),
        sizeSlider.get(),
        amountSlider.get(),
        xTalkSlider.get(),
        lowCutSlider.get(),
        highCutSlider.get(),
        peakLimitSlider.get(),
        rmsLimitSlider.get(),
        mixSlider.get(),
        fbEqFreqSlider.get(),
        fbEqCutSlider.get(),
        fbEqWidthSlider.get(),
        thresholdSlider.get(),
        releaseSlider.get(),
    };
    for (const auto* component : describedInOrder)
        helpTable.push_back ({ component, morvetta::help::descriptions[helpTable.size()] });

    constexpr int algorithmTexts = 5;
    for (int i = 0; i < juce::jmin (algorithmTexts, algorithmButtons->getNumButtons()); ++i)
        helpTable.push_back ({ algorithmButtons->getButton (i), morvetta::help::descriptions[std::size (describedInOrder) + static_cast<size_t> (i)] });

    helpTable.push_back ({ &logo, morvetta::help::makerText });
    helpTable.push_back ({ &helpLabel, morvetta::help::helpAcknowledgement });
    helpTable.push_back ({ &partnerImage, morvetta::help::partnerAcknowledgement });
}

std::array<LabledParameterSlider*, 16> MainUI::knobsInOrder() const
{
    return { morphRateSlider.get(), densitySlider.get(), preDelaySlider.get(), sizeSlider.get(), amountSlider.get(), xTalkSlider.get(), lowCutSlider.get(), highCutSlider.get(), peakLimitSlider.get(), rmsLimitSlider.get(), fbEqFreqSlider.get(), fbEqCutSlider.get(), fbEqWidthSlider.get(), mixSlider.get(), thresholdSlider.get(), releaseSlider.get() };
}

LabledParameterSlider* MainUI::findKnob (const juce::String& parameterId) const
{
    for (auto* knob : knobsInOrder())
        if (knob->getParameter().getParameterID() == parameterId)
            return knob;
    return nullptr;
}

void MainUI::resized()
{
    auto area = getLocalBounds().reduced (2);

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

    layOutKnobGroups();
}

void MainUI::layOutKnobGroups()
{
    auto taps = groupInterior (tapGroup);
    const double tapColumn = taps.getWidth() / 5.0;
    algorithmButtons->setBounds (taps.removeFromLeft (static_cast<int> (tapColumn)));
    taps = belowCaptions (taps);
    for (auto* knob : { morphRateSlider.get(), densitySlider.get(), preDelaySlider.get(), sizeSlider.get() })
    {
        taps.removeFromLeft (static_cast<int> (0.1 * tapColumn));
        knob->setBounds (taps.removeFromLeft (static_cast<int> (0.9 * tapColumn)));
    }

    auto feedback = belowCaptions (groupInterior (fbGroup));
    const double feedbackColumn = feedback.getWidth() / 6.0;
    feedback.removeFromLeft (static_cast<int> (0.05 * feedbackColumn));
    bool first = true;
    for (auto* knob : { amountSlider.get(), xTalkSlider.get(), lowCutSlider.get(), highCutSlider.get(), peakLimitSlider.get(), rmsLimitSlider.get() })
    {
        if (! first)
            feedback.removeFromLeft (static_cast<int> (0.1 * feedbackColumn));
        first = false;
        knob->setBounds (feedback.removeFromLeft (static_cast<int> (0.9 * feedbackColumn)));
    }

    mixSlider->setBounds (belowCaptions (groupInterior (outGroup)));

    auto limiter = belowCaptions (groupInterior (bypassLimiterGroup));
    const int half = limiter.getWidth() / 2;
    releaseSlider->setBounds (limiter.removeFromRight (half));
    thresholdSlider->setBounds (limiter.removeFromRight (half));

    auto eq = belowCaptions (groupInterior (eqGroup));
    const int third = eq.getWidth() / 3;
    fbEqFreqSlider->setBounds (eq.removeFromLeft (third));
    fbEqWidthSlider->setBounds (eq.removeFromLeft (third));
    fbEqCutSlider->setBounds (eq);
}

void MainUI::paint (juce::Graphics& g)
{
    const auto w = static_cast<float> (getWidth());
    const auto h = static_cast<float> (getHeight());
    g.setGradientFill (juce::ColourGradient (lookAndFeel.backgroundLowColour, 0.0f, h, lookAndFeel.backgroundHighColour, w, 0.0f, false));
    g.fillRect (getLocalBounds());

    const auto& emblem = lookAndFeel.emblemPath;
    const auto ink = lookAndFeel.textColour;
    g.setColour (ink.withBrightness (0.8f).withAlpha (static_cast<juce::uint8> (0xB3)));
    g.strokePath (emblem, juce::PathStrokeType (5.0f));
    g.setColour (ink.withBrightness (0.2f));
    g.strokePath (emblem, juce::PathStrokeType (2.0f));
    g.setColour (ink.withBrightness (0.1f).withAlpha (static_cast<juce::uint8> (0x4C)));
    g.fillPath (emblem);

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
    g.drawText (versionText, textArea.removeFromRight (juce::jmin (100, textArea.getWidth())), juce::Justification::bottomRight, true);

    g.setColour (lookAndFeel.textColour.withAlpha (static_cast<juce::uint8> (0x7F)));
    g.fillRoundedRectangle (strip.reduced (10, 0).toFloat(), 2.25f);
}

juce::uint8 MainUI::ringAlpha (float level)
{
    if (level <= 0.0f)
        return 0;
    if (level >= 1.0f)
        return 255;
    return static_cast<juce::uint8> (static_cast<int> (level * 255.996f));
}

float MainUI::takeLevel (std::atomic<float>& level)
{
    // Halving here is what makes a ring fade once the engine stops raising it.
    const float value = level.load (std::memory_order_relaxed);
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
    showActivity (*rmsLimitSlider, orangeRed, takeLevel (activity.rmsLimitActivity));
    showActivity (*peakLimitSlider, red, takeLevel (activity.peakLimitActivity));

    const float peak = takeLevel (activity.sidechainPeakActivity);
    const float rms = takeLevel (activity.sidechainRmsActivity);
    if (peak > rms)
        showActivity (*thresholdSlider, red, peak);
    else
        showActivity (*thresholdSlider, orangeRed, rms);
}

void MainUI::mouseDoubleClick (const juce::MouseEvent& event)
{
    if (event.eventComponent == this)
        if (auto* parent = getParentComponent())
            parent->setBounds (0, 0, width, height);
}

juce::String MainUI::getHelpText (const juce::Component* component) const
{
    for (const auto& entry : helpTable)
        if (entry.component == component)
            return entry.text;

    return {};
}

void MainUI::mouseEnter (const juce::MouseEvent& event)
{
    if (const auto text = getHelpText (event.eventComponent); text.isNotEmpty())
        helpLabel.setText (text, juce::dontSendNotification);
}
