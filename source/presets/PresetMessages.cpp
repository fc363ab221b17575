#include "presets/PresetMessages.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <iostream>

std::atomic<PresetMessages::Handler*> PresetMessages::installed { nullptr };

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
    std::cerr << title << ": " << message << std::endl;
}

// Nobody can answer: keep what is on disk.
bool printAndCancel (const juce::String& title, const juce::String& message, const juce::String& cancelText)
{
    print (title, message + " (" + cancelText + ")");
    return false;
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

PresetMessages::ScopedHandler::ScopedHandler (Handler& handlerToUse)
    : previous (installed.exchange (&handlerToUse))
{
}

PresetMessages::ScopedHandler::~ScopedHandler()
{
    installed.store (previous);
}

void PresetMessages::ConsoleHandler::showWarning (const juce::String& title, const juce::String& message)
{
    print (title, message);
}

bool PresetMessages::ConsoleHandler::askOkCancel (const juce::String& title,
                                                  const juce::String& message,
                                                  const juce::String&,
                                                  const juce::String& cancelText,
                                                  juce::Component*)
{
    return printAndCancel (title, message, cancelText);
}

PresetMessages::WindowHandler::WindowHandler()
    : WindowHandler (showWarningBox)
{
}

PresetMessages::WindowHandler::WindowHandler (BoxPresenter presenterToUse)
    : presenter (std::move (presenterToUse))
{
}

void PresetMessages::WindowHandler::showWarning (const juce::String& title, const juce::String& message)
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

bool PresetMessages::WindowHandler::askOkCancel (const juce::String& title,
                                                 const juce::String& message,
                                                 const juce::String& okText,
                                                 const juce::String& cancelText,
                                                 juce::Component* parent)
{
    if (canShowModalBox())
        return juce::AlertWindow::showOkCancelBox (juce::MessageBoxIconType::WarningIcon, title, message, okText, cancelText, parent, nullptr);

    return printAndCancel (title, message, cancelText);
}

PresetMessages::Handler& PresetMessages::current()
{
    static WindowHandler windows;
    auto* handler = installed.load();
    return handler != nullptr ? *handler : windows;
}

void PresetMessages::showWarning (const juce::String& title, const juce::String& message)
{
    current().showWarning (title, message);
}

bool PresetMessages::askOkCancel (const juce::String& title,
                                  const juce::String& message,
                                  const juce::String& okText,
                                  const juce::String& cancelText,
                                  juce::Component* parent)
{
    return current().askOkCancel (title, message, okText, cancelText, parent);
}
