#include "platform/DetachedLauncher.h"

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

std::atomic<const juce::StringArray*> DetachedLauncher::installed { nullptr };

namespace
{
// "$0" "$@" is the opener with its arguments, passed through untouched by the shell.
constexpr const char* BACKGROUND_SCRIPT = "\"$0\" \"$@\" </dev/null >/dev/null 2>&1 &";

pid_t spawnShell (std::vector<char*>& arguments)
{
    posix_spawnattr_t attributes;
    posix_spawnattr_init (&attributes);
    // Out of the host's session, so that a Ctrl-C meant for the host leaves the browser alone.
    posix_spawnattr_setflags (&attributes, POSIX_SPAWN_SETSID);

    pid_t shell = 0;
    const auto result = posix_spawn (&shell, "/bin/sh", nullptr, &attributes, arguments.data(), environ);
    posix_spawnattr_destroy (&attributes);
    return result == 0 ? shell : -1;
}

void reap (pid_t process)
{
    int status = 0;
    while (waitpid (process, &status, 0) < 0 && errno == EINTR)
    {
    }
}
} // namespace

bool DetachedLauncher::open (const juce::String& target)
{
    static const juce::StringArray desktopOpener { "xdg-open" };
    const auto* opener = installed.load();
    juce::StringArray command { "/bin/sh", "-c", BACKGROUND_SCRIPT };
    command.addArray (opener != nullptr ? *opener : desktopOpener);
    command.add (target);

    std::vector<char*> arguments;
    for (const auto& text : command)
        arguments.push_back (const_cast<char*> (text.toRawUTF8()));
    arguments.push_back (nullptr);

    const auto shell = spawnShell (arguments);
    if (shell < 0)
        return false;

    // The shell only puts the opener in the background, so this wait is short.
    reap (shell);
    return true;
}

DetachedLauncher::ScopedOpener::ScopedOpener (juce::StringArray command)
    : opener (std::move (command))
    , previous (installed.exchange (&opener))
{
}

DetachedLauncher::ScopedOpener::~ScopedOpener()
{
    installed.store (previous);
}
