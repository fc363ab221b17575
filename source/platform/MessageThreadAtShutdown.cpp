/*
 * Hands the message thread role to whichever thread deletes the singleton, provided a message
 * manager still exists then.
 */
#include "platform/MessageThreadAtShutdown.h"

JUCE_IMPLEMENT_SINGLETON (MessageThreadAtShutdown)

void MessageThreadAtShutdown::watch()
{
    getInstance();
}

MessageThreadAtShutdown::~MessageThreadAtShutdown()
{
    if (auto* messageManager = juce::MessageManager::getInstanceWithoutCreating())
        messageManager->setCurrentThreadAsMessageThread();

    clearSingletonInstance();
}
