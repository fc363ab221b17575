#include "host/HostDesktop.h"
#include "host/PrivateDesktop.h"
#include "support/OnScreen.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <csignal>
#include <dlfcn.h>
#include <sys/wait.h>

namespace
{
// The built Standalone app, run as a user would on the desktop, with a home of its own.
class RunningApp : public SpawnedProcess
{
public:
    explicit RunningApp (const juce::File& home, const std::vector<std::string>& extraArguments = {}, Environment changes = {}, const std::string& outputFile = {})
        : SpawnedProcess (withApp (extraArguments), withHome (home, std::move (changes)), outputFile)
    {
    }

private:
    static std::vector<std::string> withApp (const std::vector<std::string>& extraArguments)
    {
        std::vector<std::string> arguments { MORVETTA_STANDALONE_APP };
        arguments.insert (arguments.end(), extraArguments.begin(), extraArguments.end());
        return arguments;
    }

    static Environment withHome (const juce::File& home, Environment changes)
    {
        changes.push_back ({ "HOME", home.getFullPathName().toStdString() });
        changes.push_back ({ "XDG_CONFIG_HOME", std::nullopt });
        return changes;
    }
};

bool waitUntil (const std::function<bool()>& done, int milliseconds)
{
    for (int waited = 0; waited < milliseconds && ! done(); waited += 50)
        juce::Thread::sleep (50);
    return done();
}

using Area = PrivateDesktop::Area;

// The app's window once it shows and, where asked, once it has the shape asked for.
std::optional<Area> appWindow (
    const PrivateDesktop& desktop,
    const std::function<bool (const Area&)>& wanted = [] (const Area&)
    { return true; })
{
    std::optional<Area> window;
    waitUntil ([&]
               {
                   window = desktop.windowTitled ("Morvetta");
                   return window.has_value() && wanted (*window); },
               20000);
    return window;
}

// Ends the app as a session logout does, which saves its settings.
void quit (RunningApp& app)
{
    app.signal (SIGTERM);
    const auto status = app.waitForExit (10000);
    ASSERT_TRUE (status.has_value()) << "still running after SIGTERM";
    EXPECT_TRUE (WIFEXITED (*status) && WEXITSTATUS (*status) == 0) << "ended with status " << *status;
}

struct AppHome
{
    juce::TemporaryFile folder;
    AppHome() { folder.getFile().createDirectory(); }
    ~AppHome() { folder.getFile().deleteRecursively(); }
    const juce::File& get() const { return folder.getFile(); }
    juce::File settings() const { return get().getChildFile (".config/Morvetta.settings"); }
};
} // namespace

// A session logout sends SIGTERM, Ctrl-C in a terminal SIGINT: the app must end as its
// close button ends it, with the plug-in's state and the window's place saved.
TEST (StandaloneAppOnScreenTest, TerminateAndInterruptQuitWithTheSettingsSaved)
{
    auto desktop = HostDesktop::open();
    if (desktop == nullptr || ! desktop->hasWindowManager())
        GTEST_SKIP() << "no desktop to run the app on; scripts/with-desktop.sh gives one";
    // The app's window is the one titled so; it ends with the app's windows gone.
    const OnScreenSession session;
    ASSERT_TRUE (session.startedClear()) << "left on the display:" << session.leftovers();

    for (const auto signalNumber : { SIGTERM, SIGINT })
    {
        // Else the first app's window, still on its way out, would pass for the second's.
        ASSERT_EQ (waitForNoWindowOfAnotherClient(), "");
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
    // The app's window is the one titled so; it ends with the app's windows gone.
    const OnScreenSession session;
    ASSERT_TRUE (session.startedClear()) << "left on the display:" << session.leftovers();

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

// JUCE 7.0.5 reads the desktop's scale from GNOME's settings and XSettings only. On a
// 2560 x 1600 screen the app must take it from GDK_SCALE, else from Xft.dpi, and draw
// its window that much larger; values that make no sense leave it at 1x and do no harm.
TEST (StandaloneAppOnScreenTest, TakesItsScaleFromGdkScaleOrXftDpi)
{
    auto desktop = PrivateDesktop::start (2560, 1600);
    if (desktop == nullptr)
        GTEST_SKIP() << "no Xvfb, XTest or evilwm to give the app a screen of its own (scripts/install-deps.sh)";

    struct Case
    {
        std::optional<std::string> gdkScale;
        std::string resources;
        int scale;
    };
    const Case cases[] {
        { std::nullopt, "", 1 },
        { "2", "", 2 },
        { std::nullopt, "Xft.antialias:\t1\nXft.dpi:\t192\n", 2 },
        { "1", "Xft.dpi:\t192\n", 1 },
        { "abc", "Xft.dpi:\t192\n", 2 },
        { "0", "Xft.dpi:\tgarbage\n", 1 },
        { "-2", "Xft.dpi:\t-192\n", 1 },
        { "99999999999999999999", "Xft.dpi:\t99999999999999999999999\n", 1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("GDK_SCALE " + c.gdkScale.value_or ("(not set)") + ", resources \"" + c.resources + "\"");
        desktop->loadResources (c.resources);
        const AppHome home;
        RunningApp app (home.get(), {}, { { "DISPLAY", desktop->displayName() }, { "GDK_SCALE", c.gdkScale } });
        ASSERT_TRUE (app.started());

        const auto window = appWindow (*desktop);
        ASSERT_TRUE (window.has_value()) << "the app's window never showed";
        // The editor is 520 x 600; the title bar and border scale with it.
        EXPECT_GE (window->width, 520 * c.scale);
        EXPECT_LT (window->width, 530 * c.scale);
        EXPECT_GE (window->height, 600 * c.scale);
        EXPECT_LT (window->height, 680 * c.scale);
        quit (app);
    }
}

// Made small near the bottom-right corner, a double-click on the background (back to
// 520 x 600) pushed the window, its corner and its close button past the screen's edge.
TEST (StandaloneAppOnScreenTest, ResetOnTheBackgroundKeepsTheWindowOnTheScreen)
{
    constexpr int screenWidth = 1280, screenHeight = 1024, margin = 100;
    auto desktop = PrivateDesktop::start (screenWidth, screenHeight);
    if (desktop == nullptr)
        GTEST_SKIP() << "no Xvfb, XTest or evilwm to give the app a screen of its own (scripts/install-deps.sh)";

    const AppHome home;
    const SpawnedProcess::Environment onDesktop { { "DISPLAY", desktop->displayName() }, { "GDK_SCALE", std::nullopt } };
    desktop->loadResources ("");
    Area small;
    {
        RunningApp app (home.get(), {}, onDesktop);
        const auto window = appWindow (*desktop);
        ASSERT_TRUE (window.has_value()) << "the app's window never showed";

        // The resize corner, dragged to the far top-left, stops at 260 x 300.
        desktop->drag (window->right() - 4, window->bottom() - 4, window->x, window->y);
        const auto shrunk = appWindow (*desktop, [&] (const Area& shown)
                                       { return shown.width < window->width; });
        ASSERT_TRUE (shrunk.has_value());
        ASSERT_LT (shrunk->width, 280) << "the corner did not make the window small";
        small = *shrunk;
        quit (app);
    }

    // The app opens where it was last left: here near the bottom-right corner.
    auto settings = juce::parseXML (home.settings());
    ASSERT_NE (settings, nullptr) << "no settings saved";
    settings->getChildByAttribute ("name", "windowX")->setAttribute ("val", screenWidth - small.width - margin);
    settings->getChildByAttribute ("name", "windowY")->setAttribute ("val", screenHeight - small.height - margin);
    ASSERT_TRUE (settings->writeTo (home.settings()));

    RunningApp app (home.get(), {}, onDesktop);
    const auto before = appWindow (*desktop);
    ASSERT_TRUE (before.has_value()) << "the app's window never showed";
    ASSERT_EQ (before->width, small.width);
    ASSERT_GT (before->right(), screenWidth - small.width) << "not near the corner";

    // The title strip of the panel, right of the logo: background, at half scale.
    const auto editorLeft = before->x + (before->width - 260) / 2;
    const auto editorTop = before->bottom() - 300 - (before->width - 260) / 2;
    desktop->doubleClick (editorLeft + 150, editorTop + 12);
    const auto after = appWindow (*desktop, [&] (const Area& shown)
                                  { return shown.width != before->width; });

    ASSERT_TRUE (after.has_value());
    EXPECT_GT (after->width, before->width) << "grew as far as the screen allows";
    EXPECT_GE (after->x, 0);
    EXPECT_GE (after->y, 0);
    EXPECT_LE (after->right(), screenWidth);
    EXPECT_LE (after->bottom(), screenHeight);
    EXPECT_LE (screenHeight - after->bottom(), 4) << "stops at the screen's edge";
    quit (app);
}

// JUCE's Standalone app scans every audio device type at start, JACK's too: where no JACK
// server runs, libjack told the terminal so at every start.
TEST (StandaloneAppOnScreenTest, JackIsLoadedButSaysNothingWhereNoServerRuns)
{
    // Left open: libjack keeps what it allocates as it loads, which the leak checker would
    // report once the library were closed.
    if (dlopen ("libjack.so.0", RTLD_LAZY) == nullptr)
        GTEST_SKIP() << "libjack is not installed (scripts/install-deps.sh installs it)";

    auto desktop = PrivateDesktop::start (1280, 1024);
    if (desktop == nullptr)
        GTEST_SKIP() << "no Xvfb, XTest or evilwm to give the app a screen of its own (scripts/install-deps.sh)";

    const AppHome home;
    const auto output = home.get().getChildFile ("output.txt");
    const auto absentServer = "morvetta-absent-" + std::to_string (getpid());
    RunningApp app (home.get(), {}, { { "DISPLAY", desktop->displayName() }, { "JACK_DEFAULT_SERVER", absentServer } }, output.getFullPathName().toStdString());
    ASSERT_TRUE (appWindow (*desktop).has_value()) << "the app's window never showed";

    const auto maps = juce::File ("/proc/" + juce::String (app.id()) + "/maps").loadFileAsString();
    EXPECT_TRUE (maps.contains ("libjack.so")) << "the app did not load JACK, so this shows nothing";
    quit (app);

    juce::StringArray lines;
    lines.addLines (output.loadFileAsString());
    // libjack's own lines; a build with JUCE's assertions on also logs "Unable to connect
    // to JACK server" itself, which is JUCE's and not libjack's.
    for (const auto& line : lines)
        EXPECT_FALSE (line.contains ("Cannot connect to server") || line.contains ("jack server is not running") || line.contains ("JackShm")) << line;
}
