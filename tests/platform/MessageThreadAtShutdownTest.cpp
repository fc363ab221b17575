#include "platform/MessageThreadAtShutdown.h"

#include <gtest/gtest.h>

#include <thread>

// JUCE's shutdown deletes the handover with every other singleton; the thread doing it
// must be the message thread by the time the singletons made before the handover go.
TEST (MessageThreadAtShutdown, HandsTheMessageThreadToTheThreadDeletingIt)
{
    auto* messageManager = juce::MessageManager::getInstance();
    MessageThreadAtShutdown::watch();
    ASSERT_NE (MessageThreadAtShutdown::getInstanceWithoutCreating(), nullptr);

    bool wasMessageThreadBefore = true;
    bool isMessageThreadAfter = false;
    std::thread shutdown (
        [&]
        {
            wasMessageThreadBefore = messageManager->isThisTheMessageThread();
            delete MessageThreadAtShutdown::getInstanceWithoutCreating();
            isMessageThreadAfter = messageManager->isThisTheMessageThread();
        });
    shutdown.join();
    messageManager->setCurrentThreadAsMessageThread();

    EXPECT_FALSE (wasMessageThreadBefore);
    EXPECT_TRUE (isMessageThreadAfter);
    EXPECT_EQ (MessageThreadAtShutdown::getInstanceWithoutCreating(), nullptr);
}
