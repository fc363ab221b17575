/*
 * Turns SIGTERM and SIGINT into a call of quit from a timer: the handler sets a flag, which the
 * timer polls and clears. The previous handlers are kept and put back on destruction.
 */
#include "plugin/QuitOnSignal.h"

#include <atomic>

namespace
{
volatile std::sig_atomic_t quitRequested = 0;

extern "C" void requestQuit (int)
{
    quitRequested = 1;
}

void install (int signalNumber, struct sigaction& previous)
{
    struct sigaction action
    {
    };
    action.sa_handler = requestQuit;
    sigemptyset (&action.sa_mask);
    // System calls interrupted by the signal resume where they can instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction (signalNumber, &action, &previous);
}
} // namespace

QuitOnSignal::QuitOnSignal (std::function<void()> quitToRun)
    : quit (std::move (quitToRun))
{
    // Cleared before the handlers go in, so no signal they catch is wiped.
    quitRequested = 0;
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
    if (quitRequested == 0)
        return;

    // Cleared before quit runs, so a signal during quit counts at the next tick.
    quitRequested = 0;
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
