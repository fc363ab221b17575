/*
 * Starts a program with a changed environment and optional output file, and owns it until it ends.
 * exitStatus is set once the child has been reaped; from then on its process ID may be reused, so
 * signal and the destructor leave it alone.
 */
#include "host/SpawnedProcess.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace
{
// A change with a value replaces or adds the variable; one without a value removes it.
std::vector<std::string> environmentWith (const SpawnedProcess::Environment& changes)
{
    std::vector<std::string> environment;
    for (auto** variable = environ; *variable != nullptr; ++variable)
    {
        const std::string entry (*variable);
        const auto name = entry.substr (0, entry.find ('='));
        if (std::none_of (changes.begin(), changes.end(), [&] (const auto& change)
                          { return change.first == name; }))
            environment.push_back (entry);
    }

    for (const auto& [name, value] : changes)
        if (value.has_value())
            environment.push_back (name + "=" + *value);

    return environment;
}

// The pointers lead into texts, which must outlive them unchanged; the null marks the end, as exec
// requires.
std::vector<char*> pointersTo (std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (auto& text : texts)
        pointers.push_back (text.data());
    pointers.push_back (nullptr);
    return pointers;
}
} // namespace

SpawnedProcess::SpawnedProcess (const std::vector<std::string>& arguments, const Environment& changes, const std::string& outputFile)
{
    auto argumentTexts = arguments;
    auto environment = environmentWith (changes);
    const auto argv = pointersTo (argumentTexts);
    const auto envp = pointersTo (environment);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    if (! outputFile.empty())
    {
        posix_spawn_file_actions_addopen (&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // After the open, so that standard error joins standard output in the same file.
        posix_spawn_file_actions_adddup2 (&actions, 1, 2);
    }

    // The arguments must not be empty, as the first names the program, looked up on PATH if it has
    // no slash.
    if (posix_spawnp (&process, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
        process = -1;
    posix_spawn_file_actions_destroy (&actions);
}

SpawnedProcess::~SpawnedProcess()
{
    if (process > 0 && ! exitStatus.has_value())
    {
        kill (process, SIGKILL);
        // Reaps the killed child, which would otherwise remain as a zombie.
        waitpid (process, nullptr, 0);
    }
}

void SpawnedProcess::signal (int signalNumber) const
{
    if (process > 0 && ! exitStatus.has_value())
        kill (process, signalNumber);
}

std::optional<int> SpawnedProcess::waitForExit (int milliseconds)
{
    // Polls every 20 ms: a limit of 50 checks at 0, 20 and 40, and a limit of 0 does not check at
    // all. The result is the raw wait status, so exit code 3 reads as 768 on Linux until
    // WEXITSTATUS is applied.
    for (int waited = 0; process > 0 && waited < milliseconds && ! exitStatus.has_value(); waited += 20)
    {
        int status = 0;
        if (waitpid (process, &status, WNOHANG) == process)
            exitStatus = status;
        else
            std::this_thread::sleep_for (std::chrono::milliseconds (20));
    }
    return exitStatus;
}
