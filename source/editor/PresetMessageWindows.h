#pragma once

#include "presets/PresetMessages.h"

#include <functional>

// The preset library's messages as the plug-in and the Standalone app show them. A box is
// shown modally only where that cannot hang: on the message thread of a plug-in or the
// Standalone app, with a display. Anywhere else the message is printed (and, in a
// plug-in, shown later without blocking), and a question is answered with its cancel
// button. A warning that is showing already is not shown a second time: fast clicks that
// fail twice would otherwise stack two boxes, the lower one out of reach.
class PresetMessageWindows : public PresetMessages::Handler
{
public:
    // Shows one warning box and calls closed once it is gone, which for a modal box is
    // before it returns.
    using BoxPresenter = std::function<void (const juce::String& title, const juce::String& message, std::function<void()> closed)>;

    PresetMessageWindows();
    explicit PresetMessageWindows (BoxPresenter presenterToUse);

    void showWarning (const juce::String& title, const juce::String& message) override;
    bool askOkCancel (const juce::String& title,
                      const juce::String& message,
                      const juce::String& okText,
                      const juce::String& cancelText,
                      juce::Component* parent) override;

private:
    BoxPresenter presenter;
    juce::CriticalSection showingLock;
    juce::StringArray showing;
};
