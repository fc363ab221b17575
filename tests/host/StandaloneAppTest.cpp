#include "host/HostDesktop.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace
{
// The built Standalone app, run as a user would on the desktop, with a home of its own.
class RunningApp
{
public:
    explicit RunningApp (const juce::File& home, std::vector<std::string> extraArguments = {})
    {
        std::vector<std::string> environment { "HOME=" + home.getFullPathName().toStdString() };
        for (auto** variable = environ; *variable != nullptr; ++variable)
            if (std::strncmp (*variable, "HOME=", 5) != 0 && std::strncmp (*variable, "XDG_CONFIG_HOME=", 16) != 0)
                environment.emplace_back (*variable);

        std::vector<char*> variables;
        for (auto& variable : environment)
            variables.push_back (variable.data());
        variables.push_back (nullptr);

        std::vector<char*> arguments { const_cast<char*> (MORVETTA_STANDALONE_APP) };
        for (auto& argument : extraArguments)
            arguments.push_back (argument.data());
        arguments.push_back (nullptr);
        if (posix_spawn (&app, MORVETTA_STANDALONE_APP, nullptr, nullptr, arguments.data(), variables.data()) != 0)
            app = -1;
    }

    ~RunningApp()
    {
        if (app > 0 && ! exitStatus.has_value())
        {
            kill (app, SIGKILL);
            waitpid (app, nullptr, 0);
        }
    }

    bool started() const { return app > 0; }
    void signal (int signalNumber) const { kill (app, signalNumber); }

    // The wait status once the app has ended, or nothing after the time given.
    std::optional<int> waitForExit (int milliseconds)
    {
        for (int waited = 0; waited < milliseconds && ! exitStatus.has_value(); waited += 20)
        {
            int status = 0;
            if (waitpid (app, &status, WNOHANG) == app)
                exitStatus = status;
            else
                juce::Thread::sleep (20);
        }
        return exitStatus;
    }

private:
    pid_t app = -1;
    std::optional<int> exitStatus;
};

bool waitUntil (const std::function<bool()>& done, int milliseconds)
{
    for (int waited = 0; waited < milliseconds && ! done(); waited += 50)
        juce::Thread::sleep (50);
    return done();
}
} // namespace

// A session logout sends SIGTERM, Ctrl-C in a terminal SIGINT: the app must end as its
// close button ends it, with the plug-in's state and the window's place saved.
TEST (StandaloneAppOnScreenTest, TerminateAndInterruptQuitWithTheSettingsSaved)
{
    auto desktop = HostDesktop::open();
    if (desktop == nullptr || ! desktop->hasWindowManager())
        GTEST_SKIP() << "no desktop to run the app on; scripts/with-desktop.sh gives one";

    for (const auto signalNumber : { SIGTERM, SIGINT })
    {
        const juce::TemporaryFile home;
        ASSERT_TRUE (home.getFile().createDirectory());
        const auto settings = home.getFile().getChildFile (".config/Morvetta.settings");

        RunningApp app (home.getFile());
        ASSERT_TRUE (app.started());
        ASSERT_TRUE (waitUntil ([&]
                                { return desktop->showsWindowTitled ("Morvetta"); },
                                20000))
            << "the app's window never showed";
        ASSERT_FALSE (settings.exists());

        app.signal (signalNumber);
        const auto status = app.waitForExit (10000);

        ASSERT_TRUE (status.has_value()) << "still running after signal " << signalNumber;
        EXPECT_TRUE (WIFEXITED (*status)) << "ended by signal " << (WIFSIGNALED (*status) ? WTERMSIG (*status) : 0);
        EXPECT_EQ (WIFEXITED (*status) ? WEXITSTATUS (*status) : -1, 0);
        const auto saved = juce::parseXML (settings);
        ASSERT_NE (saved, nullptr) << "no settings saved";
        EXPECT_NE (saved->getChildByAttribute ("name", "filterState"), nullptr);
        EXPECT_NE (saved->getChildByAttribute ("name", "windowX"), nullptr);
        home.getFile().deleteRecursively();
    }
}

// JUCE makes a string of every argument as the app starts, and an overlong form overflowed
// the heap there: the app must start and quit as usual whatever its arguments hold.
TEST (StandaloneAppOnScreenTest, ArgumentsThatAreNotUtf8NeitherCrashNorStopTheApp)
{
    auto desktop = HostDesktop::open();
    if (desktop == nullptr || ! desktop->hasWindowManager())
        GTEST_SKIP() << "no desktop to run the app on; scripts/with-desktop.sh gives one";

    const juce::TemporaryFile home;
    ASSERT_TRUE (home.getFile().createDirectory());
    std::string overlong (" ");
    for (int i = 0; i < 20000; ++i)
        overlong += "\xc1\x86";

    RunningApp app (home.getFile(), { overlong, "\xed\xa0\x80", "plain" });
    ASSERT_TRUE (app.started());
    ASSERT_TRUE (waitUntil ([&]
                            { return desktop->showsWindowTitled ("Morvetta"); },
                            20000))
        << "the app's window never showed";

    app.signal (SIGTERM);
    const auto status = app.waitForExit (10000);
    ASSERT_TRUE (status.has_value()) << "still running after SIGTERM";
    EXPECT_TRUE (WIFEXITED (*status)) << "ended by signal " << (WIFSIGNALED (*status) ? WTERMSIG (*status) : 0);
    EXPECT_EQ (WIFEXITED (*status) ? WEXITSTATUS (*status) : -1, 0);
    home.getFile().deleteRecursively();
}
