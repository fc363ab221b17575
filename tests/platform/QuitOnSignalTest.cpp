/*
 * Checks that QuitOnSignal turns SIGTERM and SIGINT into one callback each on the message thread,
 * and that its destructor restores the earlier handler. The tests raise real signals in their own
 * process, so a watcher must be alive at that moment or the default action would end the test run.
 */
#include "platform/QuitOnSignal.h"

#include <gtest/gtest.h>

namespace
{
bool runUntil (const std::function<bool()>& done)
{
    // Dispatches messages in slices of 10 ms, about one second at most, and stops early once the
    // condition holds.
    for (int tries = 0; tries < 100 && ! done(); ++tries)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    return done();
}
} // namespace

TEST (QuitOnSignalTest, TerminateAndInterruptQuitOnTheMessageThreadOncePerSignal)
{
    for (const auto signalNumber : { SIGTERM, SIGINT })
    {
        int quits = 0;
        bool onMessageThread = false;
        QuitOnSignal watcher ([&]
                              {
                                  ++quits;
                                  onMessageThread = juce::MessageManager::getInstance()->isThisTheMessageThread(); });

        // raise returns only after the handler has run, so a count of 0 here shows that the
        // callback is deferred.
        std::raise (signalNumber);
        EXPECT_EQ (quits, 0) << "nothing runs inside the handler";

        EXPECT_TRUE (runUntil ([&]
                               { return quits > 0; }))
            << signalNumber;
        EXPECT_TRUE (onMessageThread);
        // Keeps dispatching for 150 ms more so that a repeated callback would be counted.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (3 * 50);
        EXPECT_EQ (quits, 1);
    }
}

TEST (QuitOnSignalTest, TheHandlersBeforeComeBackAfterwards)
{
    struct sigaction before
    {
    };
    // With a null new action, sigaction only reads the current one.
    sigaction (SIGTERM, nullptr, &before);
    {
        QuitOnSignal watcher ([] {});
        struct sigaction during
        {
        };
        sigaction (SIGTERM, nullptr, &during);
        EXPECT_NE (during.sa_handler, before.sa_handler);
    }
    struct sigaction after
    {
    };
    sigaction (SIGTERM, nullptr, &after);
    EXPECT_EQ (after.sa_handler, before.sa_handler);
}
