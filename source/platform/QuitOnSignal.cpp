#include "platform/QuitOnSignal.h"

#include <atomic>

namespace
{
// Any thread may take the signal, so the flag is a lock-free atomic, which a handler may
// set safely.
std::atomic<bool> quitRequested { false };
static_assert (std::atomic<bool>::is_always_lock_free);

void requestQuit (int)
{
    quitRequested.store (true);
}

void install (int signalNumber, struct sigaction& previous)
{
    struct sigaction action
    {
    };
    action.sa_handler = requestQuit;
    sigemptyset (&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction (signalNumber, &action, &previous);
}
} // namespace

QuitOnSignal::QuitOnSignal (std::function<void()> quitToRun)
    : quit (std::move (quitToRun))
{
    quitRequested.store (false);
    install (SIGTERM, previousTerminate);
    install (SIGINT, previousInterrupt);
    startTimer (pollIntervalMs);
}

QuitOnSignal::~QuitOnSignal()
{
    stopTimer();
    sigaction (SIGTERM, &previousTerminate, nullptr);
    sigaction (SIGINT, &previousInterrupt, nullptr);
}

void QuitOnSignal::timerCallback()
{
    if (quitRequested.exchange (false))
        quit();
}

void QuitOnSignal::watchStandaloneApp()
{
    static std::atomic<bool> watching { false };

    if (watching.exchange (true))
        return;

    // Owned by the framework's shutdown list, so it goes before the message loop does.
    new QuitOnSignal (
        []
        {
            if (auto* app = juce::JUCEApplicationBase::getInstance())
                app->systemRequestedQuit();
        });
}
