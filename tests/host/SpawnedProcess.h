#pragma once

#include <optional>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

// A program the test starts and owns: killed and reaped with the object unless it ended
// before.
class SpawnedProcess
{
public:
    // Variables named here replace the test's own; a name without a value removes one.
    using Environment = std::vector<std::pair<std::string, std::optional<std::string>>>;

    // The program is the first argument, found on PATH. Its standard output and error go
    // to outputFile when one is named.
    explicit SpawnedProcess (const std::vector<std::string>& arguments, const Environment& changes = {}, const std::string& outputFile = {});
    ~SpawnedProcess();

    SpawnedProcess (const SpawnedProcess&) = delete;
    SpawnedProcess& operator= (const SpawnedProcess&) = delete;

    bool started() const { return process > 0; }
    pid_t id() const { return process; }
    void signal (int signalNumber) const;

    // The wait status once the program has ended, or nothing after the time given.
    std::optional<int> waitForExit (int milliseconds);

private:
    pid_t process = -1;
    std::optional<int> exitStatus;
};
