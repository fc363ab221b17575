#include "editor/PresetMessageWindows.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace
{
bool isOnMessageThread()
{
    auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
    return messageManager != nullptr && messageManager->isThisTheMessageThread();
}

// Only a plug-in wrapper or the Standalone app runs a message loop for certain; tests
// and command-line tools that share the code never get a window.
bool isInsidePlugInOrApp()
{
    return juce::PluginHostType::getPluginLoadedAs() != juce::AudioProcessor::wrapperType_Undefined;
}

// A modal loop with no display to show its window on would wait for ever.
bool canShowModalBox()
{
    return isInsidePlugInOrApp() && isOnMessageThread()
           && ! juce::MessageManager::getInstance()->hasStopMessageBeenSent()
           && juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
}

void print (const juce::String& title, const juce::String& message)
{
    PresetMessages::ConsoleHandler().showWarning (title, message);
}

// A host may restore state on a thread of its own: the box then waits for the message
// thread instead of holding up the host.
void showLater (const juce::String& title, const juce::String& message, std::function<void()> closed)
{
    print (title, message);

    if (! isInsidePlugInOrApp() || juce::MessageManager::getInstanceWithoutCreating() == nullptr)
    {
        closed();
        return;
    }

    juce::MessageManager::callAsync (
        [title, message, closed]
        {
            if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
                closed();
            else
                juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon,
                                                        title,
                                                        message,
                                                        "OK",
                                                        nullptr,
                                                        juce::ModalCallbackFunction::create ([closed] (int)
                                                                                             { closed(); }));
        });
}

void showWarningBox (const juce::String& title, const juce::String& message, std::function<void()> closed)
{
    if (! canShowModalBox())
    {
        showLater (title, message, std::move (closed));
        return;
    }

    juce::AlertWindow::showMessageBox (juce::MessageBoxIconType::WarningIcon, title, message, "OK", nullptr);
    closed();
}
} // namespace

PresetMessageWindows::PresetMessageWindows()
    : PresetMessageWindows (showWarningBox)
{
}

PresetMessageWindows::PresetMessageWindows (BoxPresenter presenterToUse)
    : presenter (std::move (presenterToUse))
{
}

void PresetMessageWindows::showWarning (const juce::String& title, const juce::String& message)
{
    const auto box = title + "\n" + message;
    {
        const juce::ScopedLock lock (showingLock);

        if (showing.contains (box))
            return;

        showing.add (box);
    }

    presenter (title,
               message,
               [this, box]
               {
                   const juce::ScopedLock lock (showingLock);
                   showing.removeString (box);
               });
}

bool PresetMessageWindows::askOkCancel (const juce::String& title,
                                        const juce::String& message,
                                        const juce::String& okText,
                                        const juce::String& cancelText,
                                        juce::Component* parent)
{
    if (canShowModalBox())
        return juce::AlertWindow::showOkCancelBox (juce::MessageBoxIconType::WarningIcon, title, message, okText, cancelText, parent, nullptr);

    // Nobody can answer: the console keeps what is on disk.
    return PresetMessages::ConsoleHandler().askOkCancel (title, message, okText, cancelText, parent);
}
