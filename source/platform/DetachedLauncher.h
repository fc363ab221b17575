#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

// Opens a web address or a folder with the desktop's own opener, without leaving a child
// process behind. JUCE's URL::launchInDefaultBrowser and File::revealToUser fork a shell
// that nobody waits for, so every click left a zombie in the host's process. Here a
// short-lived shell starts the opener in the background and is reaped at once; the
// opener, orphaned, is reaped by the system.
class DetachedLauncher
{
public:
    // Starts the current opener with the target as its last argument; false if no
    // process could be started.
    static bool open (const juce::String& target);

    // Replaces the opener ("xdg-open") for as long as it lives, so that tests can see what
    // would have been opened without opening it.
    class ScopedOpener
    {
    public:
        explicit ScopedOpener (juce::StringArray command);
        ~ScopedOpener();

    private:
        const juce::StringArray opener;
        const juce::StringArray* previous;

        JUCE_DECLARE_NON_COPYABLE (ScopedOpener)
    };

private:
    static std::atomic<const juce::StringArray*> installed;
};
