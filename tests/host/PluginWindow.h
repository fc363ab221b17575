#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// A host's plug-in window: the editor as its content, under the window manager's title bar.
class PluginWindow final : public juce::DocumentWindow
{
public:
    explicit PluginWindow (juce::AudioProcessorEditor* editor)
        : juce::DocumentWindow ("Morvetta", juce::Colours::black, juce::DocumentWindow::closeButton)
    {
        setUsingNativeTitleBar (true);
        setContentOwned (editor, true);
        setVisible (true);
    }

    void closeButtonPressed() override {}
};
