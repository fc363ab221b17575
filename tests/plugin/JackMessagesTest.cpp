#include "plugin/JackMessages.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace
{
// libjack's own option and status bits (jack/types.h).
constexpr int noStartServer = 0x01;
constexpr int serverName = 0x04;
constexpr int serverFailed = 0x10;

using ClientOpen = void* (*) (const char*, int, int*, ...);

// Everything the process writes to its standard output and error while the call runs.
std::string printedBy (const std::function<void()>& call)
{
    const juce::TemporaryFile capture;
    std::fflush (stdout);
    std::fflush (stderr);
    const int savedOut = dup (1);
    const int savedError = dup (2);
    const int file = open (capture.getFile().getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2 (file, 1);
    dup2 (file, 2);

    call();

    std::fflush (stdout);
    std::fflush (stderr);
    dup2 (savedOut, 1);
    dup2 (savedError, 2);
    close (savedOut);
    close (savedError);
    close (file);
    return capture.getFile().loadFileAsString().toStdString();
}
} // namespace

// With no server of that name, libjack's client tells the terminal at length that it
// could not connect; silenced, it only answers with its status.
TEST (JackMessagesTest, AFailedConnectionPrintsNothing)
{
    if (! JackMessages::silence())
        GTEST_SKIP() << "libjack is not installed";

    auto* library = dlopen ("libjack.so.0", RTLD_LAZY | RTLD_NOLOAD);
    ASSERT_NE (library, nullptr) << "silenced a library other than the one JUCE opens";
    auto open = reinterpret_cast<ClientOpen> (dlsym (library, "jack_client_open"));
    ASSERT_NE (open, nullptr);

    const auto server = "morvetta-absent-" + std::to_string (getpid());
    void* client = nullptr;
    int status = 0;
    const auto printed = printedBy ([&]
                                    { client = open ("MorvettaTest", noStartServer | serverName, &status, server.c_str()); });

    EXPECT_EQ (client, nullptr);
    EXPECT_NE (status & serverFailed, 0) << "the connection was tried and failed";
    EXPECT_EQ (printed, "");
    EXPECT_TRUE (JackMessages::silence());
    dlclose (library);
}
