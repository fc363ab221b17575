#pragma once

#include "editor/MainUI.h"
#include "editor/ScreenBoundedConstrainer.h"
#include "lookandfeel/TelkLookAndFeel.h"
#include "processor/MorvettaAudioProcessor.h"

// The window content for one processor: the main panel laid out at 520 x 600 and scaled
// as one picture to the editor's size, with a resize corner. The size is kept in the
// processor so that it travels with the host state. In an application window (the
// Standalone app's) the first size fits the screen: the app places its window from the
// window's size before it shows it.
class MorvettaAudioProcessorEditor : public juce::AudioProcessorEditor
    , private juce::ComponentListener
{
public:
    static constexpr int maximumWidth = 1040;
    static constexpr int maximumHeight = 1200;
    static constexpr int cornerSize = 16;

    explicit MorvettaAudioProcessorEditor (MorvettaAudioProcessor& processor);
    // With a clock of the caller's for the controls' held gestures, which it must outlive.
    MorvettaAudioProcessorEditor (MorvettaAudioProcessor& processor, const GestureClock& gestureClock);
    ~MorvettaAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void parentHierarchyChanged() override;

    MainUI& getMainPanel() noexcept { return *mainPanel; }
    juce::ResizableCornerComponent& getResizeCorner() noexcept { return *resizeCorner; }
    juce::ComponentBoundsConstrainer& getSizeConstrainer() noexcept { return sizeConstrainer; }
    TelkLookAndFeel& getTelkLookAndFeel() noexcept { return lookAndFeel; }

private:
    MorvettaAudioProcessorEditor (MorvettaAudioProcessor& processor, const GestureClock* gestureClock);
    void componentMovedOrResized (juce::Component& window, bool wasMoved, bool wasResized) override;
    void componentVisibilityChanged (juce::Component& window) override;
    void stopWatchingWindow();

    MorvettaAudioProcessor& processor;
    // The time and the processor's blocks, unless the caller gives a clock.
    const GestureClock processorClock { processor.getProcessedBlocks() };
    // Declared first so that it outlives every component that draws with it.
    TelkLookAndFeel lookAndFeel;
    ScreenBoundedConstrainer sizeConstrainer { *this };
    std::unique_ptr<MainUI> mainPanel;
    std::unique_ptr<juce::ResizableCornerComponent> resizeCorner;
    // The size last laid out, which the window around the editor holds until it follows
    // a new one.
    juce::Point<int> laidOutSize;
    // The window that holds the editor, watched until it first shows.
    juce::Component::SafePointer<juce::Component> unshownWindow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MorvettaAudioProcessorEditor)
};
