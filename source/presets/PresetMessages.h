#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <functional>

// Every message box and question of the preset system passes through here, so that tests
// and command-line tools can record, print or answer them instead of showing a window.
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

    // What is used when no other handler is installed. A box is shown modally only where
    // that cannot hang: on the message thread of a plug-in or the Standalone app, with a
    // display. Anywhere else the message is printed (and, in a plug-in, shown later
    // without blocking), and a question is answered with its cancel button. A warning
    // that is showing already is not shown a second time: fast clicks that fail twice
    // would otherwise stack two boxes, the lower one out of reach.
    class WindowHandler : public Handler
    {
    public:
        // Shows one warning box and calls closed once it is gone, which for a modal box is
        // before it returns.
        using BoxPresenter = std::function<void (const juce::String& title, const juce::String& message, std::function<void()> closed)>;

        WindowHandler();
        explicit WindowHandler (BoxPresenter presenterToUse);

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

    static void showWarning (const juce::String& title, const juce::String& message);
    static bool askOkCancel (const juce::String& title,
                             const juce::String& message,
                             const juce::String& okText,
                             const juce::String& cancelText,
                             juce::Component* parent);

private:
    static Handler& current();

    static std::atomic<Handler*> installed;
};
