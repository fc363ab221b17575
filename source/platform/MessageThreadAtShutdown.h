#pragma once

#include <juce_events/juce_events.h>

// JUCE's Linux plug-in wrappers stop their own message thread and then shut the
// framework down on the host's thread, so the singletons deleted then (the image cache,
// whose timer may still run) find themselves off the message thread. Shutting down is
// the message thread's work by JUCE's own rule: deleted at shutdown just before the
// singletons made ahead of it, this hands that role to the thread doing the shutdown.
class MessageThreadAtShutdown : private juce::DeletedAtShutdown
{
public:
    // Call once the singletons it must precede exist.
    static void watch();

    ~MessageThreadAtShutdown() override;

    JUCE_DECLARE_SINGLETON (MessageThreadAtShutdown, false)

private:
    MessageThreadAtShutdown() = default;
};
