#pragma once

#include <juce_events/juce_events.h>

#include <csignal>
#include <functional>

// SIGTERM (a session logout) and SIGINT (Ctrl-C in a terminal) end the Standalone app the
// way its close button does, settings saved, instead of killing it. The handler only
// raises a flag, which is all a signal handler may safely do; a timer on the message
// thread sees the flag and quits from there.
class QuitOnSignal : private juce::Timer
    , private juce::DeletedAtShutdown
{
public:
    // Installs the handlers for as long as the object lives; quit runs on the message
    // thread, once per signal.
    explicit QuitOnSignal (std::function<void()> quitToRun);
    ~QuitOnSignal() override;

    // For the Standalone app: asks the application to quit as its window's close button
    // does. Later calls do nothing.
    static void watchStandaloneApp();

private:
    static constexpr int pollIntervalMs = 50;

    void timerCallback() override;

    std::function<void()> quit;
    struct sigaction previousTerminate
    {
    };
    struct sigaction previousInterrupt
    {
    };

    JUCE_DECLARE_NON_COPYABLE (QuitOnSignal)
};
