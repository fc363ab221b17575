#pragma once

#include <juce_events/juce_events.h>

// Runs the message loop until the condition holds. Gives up after a generous while, so
// that something which never happens fails the test instead of hanging it.
template<typename Condition>
bool dispatchUntil (Condition condition)
{
    const auto giveUpAt = juce::Time::getMillisecondCounter() + 10000;

    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() > giveUpAt)
            return false;

        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    }

    return true;
}
