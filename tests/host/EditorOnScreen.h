#pragma once

#include "host/HostDesktop.h"
#include "host/HostedPlugin.h"
#include "host/PluginWindow.h"
#include "host/SyntheticInput.h"
#include "support/OnScreen.h"

#include <gtest/gtest.h>

#include <optional>

// A hosted instance with its editor in a host's window on the X display, worked through
// XTest's pointer and keys as a person would work it. The on-screen session begins before
// the instance, whose JUCE opens a connection of its own; the editor goes before the
// instance.
class EditorOnScreen
{
public:
    explicit EditorOnScreen (HostedPlugin::Format format);

    // Why no editor can be worked on this display, or nothing when one can.
    juce::String whyUnusable() const;
    // False when the display still held an earlier test's windows (see leftovers).
    bool startedClear() const { return session.startedClear(); }
    const std::string& leftovers() const { return session.leftovers(); }

    // nullptr when it could not be made (the test has failed then).
    juce::AudioPluginInstance* getInstance() const { return instance.get(); }

    // Opens the instance's editor in a host window and waits until the window manager has
    // shown it and the editor has drawn itself; false when it does not.
    bool show();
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
    const OnScreenSession session;
    std::unique_ptr<juce::AudioPluginInstance> instance;
    std::unique_ptr<PluginWindow> window;
    juce::AudioProcessorEditor* editor = nullptr;
};

// A test of the editor of the format it is given, on screen: it begins once the display is
// clear, the instance made and the editor usable on the display, and skips where it is not.
class EditorOnScreenTest : public ::testing::TestWithParam<HostedPlugin::Format>
{
protected:
    void SetUp() override;

    std::optional<EditorOnScreen> editorOnScreen;
};
