/*
 * Sends each warning and question to one handler, looked up anew at every call: the installed one,
 * else the fallback that was set, else a console printer. Both choices are static atomic pointers,
 * so a change made on one thread is seen whole by another. They own nothing, so a handler has to
 * outlive its time in either place.
 */
#include "presets/PresetMessages.h"

#include <iostream>

std::atomic<PresetMessages::Handler*> PresetMessages::installed { nullptr };
std::atomic<PresetMessages::Handler*> PresetMessages::fallbackHandler { nullptr };

namespace
{
void print (const juce::String& title, const juce::String& message)
{
    std::cerr << title << ": " << message << std::endl;
}
} // namespace

PresetMessages::ScopedHandler::ScopedHandler (Handler& handlerToUse)
    : previous (installed.exchange (&handlerToUse))
{
}

// Puts back what the constructor found, whatever is installed by now, so nested scopes must end in
// reverse order: after A then B, ending B brings A back.
PresetMessages::ScopedHandler::~ScopedHandler()
{
    installed.store (previous);
}

void PresetMessages::ConsoleHandler::showWarning (const juce::String& title, const juce::String& message)
{
    print (title, message);
}

// Nobody can answer: keep what is on disk.
bool PresetMessages::ConsoleHandler::askOkCancel (const juce::String& title,
                                                  const juce::String& message,
                                                  const juce::String&,
                                                  const juce::String& cancelText,
                                                  juce::Component*)
{
    print (title, message + " (" + cancelText + ")");
    return false;
}

void PresetMessages::setFallback (Handler& handler)
{
    fallbackHandler.store (&handler);
}

PresetMessages::Handler& PresetMessages::fallback()
{
    // Built on first use and kept until the process exits, so the returned reference stays valid.
    static ConsoleHandler console;
    auto* handler = fallbackHandler.load();
    return handler != nullptr ? *handler : console;
}

PresetMessages::Handler& PresetMessages::current()
{
    auto* handler = installed.load();
    return handler != nullptr ? *handler : fallback();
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
