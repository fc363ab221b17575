#pragma once

#include <juce_events/juce_events.h>

#include <memory>

// Delivers the messages posted so far, and those that they post in turn, a few rounds
// deep: each round ends when a marker posted after them all comes out of the queue.
inline void deliverPendingMessages (int rounds = 4)
{
    for (int round = 0; round < rounds; ++round)
    {
        const auto delivered = std::make_shared<bool> (false);
        juce::MessageManager::callAsync ([delivered]
                                         { *delivered = true; });
        while (! *delivered)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }
}
