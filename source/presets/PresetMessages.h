#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

namespace juce
{
class Component;
}

// Every message box and question of the preset system passes through here, so that tests
// and command-line tools can record, print or answer them instead of showing a window. The
// windows themselves are the editor's (PresetMessageWindows): the library shows none.
class PresetMessages
{
public:
    class Handler
    {
    public:
        virtual ~Handler() = default;

        virtual void showWarning (const juce::String& title, const juce::String& message) = 0;
        // True for the first button.
        virtual bool askOkCancel (const juce::String& title,
                                  const juce::String& message,
                                  const juce::String& okText,
                                  const juce::String& cancelText,
                                  juce::Component* parent) = 0;
    };

    // Installs a handler for as long as it lives; the one before comes back afterwards.
    class ScopedHandler
    {
    public:
        explicit ScopedHandler (Handler& handlerToUse);
        ~ScopedHandler();

    private:
        Handler* previous;

        JUCE_DECLARE_NON_COPYABLE (ScopedHandler)
    };

    // Prints to the standard error stream and answers every question with its cancel
    // button, so a headless run never overwrites anything it was not told to.
    class ConsoleHandler : public Handler
    {
    public:
        void showWarning (const juce::String& title, const juce::String& message) override;
        bool askOkCancel (const juce::String& title,
                          const juce::String& message,
                          const juce::String& okText,
                          const juce::String& cancelText,
                          juce::Component* parent) override;
    };

    // The handler used while none is installed: the one the plug-in's entry sets (its
    // windows), else the console. The handler must live for the rest of the process.
    static void setFallback (Handler& handler);
    static Handler& fallback();

    static void showWarning (const juce::String& title, const juce::String& message);
    static bool askOkCancel (const juce::String& title,
                             const juce::String& message,
                             const juce::String& okText,
                             const juce::String& cancelText,
                             juce::Component* parent);

private:
    static Handler& current();

    static std::atomic<Handler*> installed;
    static std::atomic<Handler*> fallbackHandler;
};
