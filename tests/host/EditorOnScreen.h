#pragma once

#include "host/HostDesktop.h"
#include "host/PluginWindow.h"
#include "host/SyntheticInput.h"

// A hosted instance's editor in a host's window on the X display, worked through XTest's
// pointer and keys as a person would work it.
class EditorOnScreen
{
public:
    EditorOnScreen();

    // Why no editor can be worked on this display, or nothing when one can.
    juce::String whyUnusable() const;

    // Opens the instance's editor in a host window and waits until it shows on screen;
    // false when it does not.
    bool show (juce::AudioPluginInstance& instance);
    void close() { window.reset(); }

    SyntheticInput& getInput() { return *input; }
    juce::AudioProcessorEditor& getEditor() { return *editor; }
    // The host window's own X window.
    unsigned long getHostWindow() const;
    // A point in the editor's own pixels, on the screen.
    juce::Point<int> onScreen (juce::Point<int> point) const { return point + editor->getScreenPosition(); }

private:
    std::unique_ptr<HostDesktop> desktop { HostDesktop::open() };
    std::unique_ptr<SyntheticInput> input { SyntheticInput::open() };
    std::unique_ptr<PluginWindow> window;
    juce::AudioProcessorEditor* editor = nullptr;
};
