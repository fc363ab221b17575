#include "editor/MorvettaAudioProcessorEditor.h"

MorvettaAudioProcessorEditor::MorvettaAudioProcessorEditor (MorvettaAudioProcessor& processorToShow)
    : MorvettaAudioProcessorEditor (processorToShow, nullptr)
{
}

MorvettaAudioProcessorEditor::MorvettaAudioProcessorEditor (MorvettaAudioProcessor& processorToShow, const GestureClock& gestureClock)
    : MorvettaAudioProcessorEditor (processorToShow, &gestureClock)
{
}

MorvettaAudioProcessorEditor::MorvettaAudioProcessorEditor (MorvettaAudioProcessor& processorToShow, const GestureClock* gestureClock)
    : juce::AudioProcessorEditor (processorToShow)
    , processor (processorToShow)
{
    // As the default, it also draws the message boxes and menus opened without a parent.
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
    setLookAndFeel (&lookAndFeel);

    mainPanel = std::make_unique<MainUI> (processor, lookAndFeel, gestureClock != nullptr ? *gestureClock : processorClock);
    addAndMakeVisible (*mainPanel);
    mainPanel->setTransform ({});

    resizeCorner = std::make_unique<juce::ResizableCornerComponent> (this, &sizeConstrainer);
    addAndMakeVisible (*resizeCorner);

    sizeConstrainer.setSizeLimits (morvetta::minimumEditorWidth, morvetta::minimumEditorHeight, maximumWidth, maximumHeight);
    sizeConstrainer.setFixedAspectRatio (static_cast<double> (static_cast<float> (morvetta::minimumEditorWidth) / static_cast<float> (morvetta::minimumEditorHeight)));

    if (processor.getUiWidth() < 0)
        processor.setUiWidth (MainUI::width);
    if (processor.getUiHeight() < 0)
        processor.setUiHeight (MainUI::height);

    // A restored size is shown as it was, even outside the corner's limits.
    setSize (processor.getUiWidth(), processor.getUiHeight());
}

MorvettaAudioProcessorEditor::~MorvettaAudioProcessorEditor()
{
    stopWatchingWindow();
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    mainPanel.reset();
    resizeCorner.reset();
    setLookAndFeel (nullptr);
}

// Hosts' wrappers mark the editor opaque, and a restored size need not keep the panel's
// aspect ratio, so the strips beside the scaled panel are filled rather than left undrawn.
void MorvettaAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (lookAndFeel.backgroundLowColour);
}

void MorvettaAudioProcessorEditor::resized()
{
    // A size set directly, as the panel's double-click reset sets it, passes no
    // constrainer; it is kept on screen as a corner drag is, before the window follows.
    // Applied again, the kept size fits and is laid out.
    if (const auto kept = sizeConstrainer.keptOnScreen (getBounds(), laidOutSize); kept != getBounds())
    {
        setBounds (kept);
        return;
    }

    const int w = getWidth();
    const int h = getHeight();
    resizeCorner->setBounds (w - cornerSize, h - cornerSize, cornerSize, cornerSize);

    const float scale = juce::jmin (static_cast<float> (w) / static_cast<float> (MainUI::width),
                                    static_cast<float> (h) / static_cast<float> (MainUI::height));
    mainPanel->setBounds (0, 0, MainUI::width, MainUI::height);
    mainPanel->setTransform (juce::AffineTransform::scale (scale));

    processor.setUiWidth (w);
    processor.setUiHeight (h);
    laidOutSize = { w, h };
}

void MorvettaAudioProcessorEditor::parentHierarchyChanged()
{
    stopWatchingWindow();

    auto* window = getTopLevelComponent();
    if (window != this && ! window->isVisible())
    {
        unshownWindow = window;
        window->addComponentListener (this);
    }
}

// The window takes its size from the editor's while it is still hidden; a size too large
// for the screen is shrunk then, before the window is placed and shown.
void MorvettaAudioProcessorEditor::componentMovedOrResized (juce::Component&, bool, bool)
{
    if (const auto fitted = sizeConstrainer.fittedToScreen (getBounds(), laidOutSize); fitted != getBounds())
        setBounds (fitted);
}

void MorvettaAudioProcessorEditor::componentVisibilityChanged (juce::Component& window)
{
    if (window.isVisible())
        stopWatchingWindow();
}

void MorvettaAudioProcessorEditor::stopWatchingWindow()
{
    if (unshownWindow != nullptr)
        unshownWindow->removeComponentListener (this);
    unshownWindow = nullptr;
}

// Defined with the editor: the processor's own layer sits below the editor's.
juce::AudioProcessorEditor* MorvettaAudioProcessor::createEditor()
{
    return new MorvettaAudioProcessorEditor (*this);
}
