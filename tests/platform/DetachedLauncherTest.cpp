/*
 * Checks that DetachedLauncher passes its target to the opener unchanged and leaves the test
 * process without children, whether it is called directly, by the logo or by the preset system. A
 * scoped opener replaces the real one with a shell command that appends to a temporary file, which
 * the tests then poll. The child check covers the whole process, so a child left by any earlier
 * test would show up here too.
 */
#include "platform/DetachedLauncher.h"
#include "lookandfeel/TelkLogo.h"
#include "presets/TelkPresets.h"
#include "processor/MorvettaAudioProcessor.h"
#include "support/SyntheticMouse.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/wait.h>

namespace
{
// An opener that writes what it was asked to open into a file of its own, one line each.
struct RecordingOpener
{
    const juce::File record { juce::File::createTempFile (".opened") };
    // After sh -c and its script, the next argument becomes $0 and the one after it $1. The
    // record's path is thus $0, and the target that the launcher adds is $1. The record must be
    // declared first, because this initialiser reads it.
    DetachedLauncher::ScopedOpener scoped { { "/bin/sh", "-c", "echo \"$1\" >> \"$0\"", record.getFullPathName() } };

    ~RecordingOpener() { record.deleteFile(); }

    juce::StringArray opened (int expected) const
    {
        juce::StringArray lines;
        // Waits up to 500 times 10 ms, about five seconds. On a timeout it returns the lines there
        // are, so the caller's comparison fails instead of hanging.
        for (int tries = 0; tries < 500; ++tries)
        {
            lines = juce::StringArray::fromLines (record.loadFileAsString().trimEnd());
            lines.removeEmptyStrings();
            if (lines.size() >= expected)
                break;
            juce::Thread::sleep (10);
        }
        return lines;
    }
};

// Zombies included: a child that ended and was never waited for is still a child.
bool hasChildProcesses()
{
    int status = 0;
    // WNOHANG gives 0 while children still run and a process id for one that has ended, which this
    // call also reaps. Only -1 with ECHILD means there are none.
    const auto child = waitpid (-1, &status, WNOHANG);
    return ! (child < 0 && errno == ECHILD);
}
} // namespace

TEST (DetachedLauncherTest, OpensWithTheOpenerAndLeavesNoChildBehind)
{
    RecordingOpener opener;
    ASSERT_FALSE (hasChildProcesses());

    EXPECT_TRUE (DetachedLauncher::open ("https://example.org/a b?c=\"d\""));
    EXPECT_TRUE (DetachedLauncher::open ("/tmp/with 'quotes' and $HOME"));

    // The two openers run detached, side by side, so either may write first.
    auto opened = opener.opened (2);
    // A slash sorts before the letter h, so the path comes first.
    opened.sort (false);
    EXPECT_EQ (opened, juce::StringArray ({ "/tmp/with 'quotes' and $HOME", "https://example.org/a b?c=\"d\"" }));
    EXPECT_FALSE (hasChildProcesses());
}

TEST (DetachedLauncherTest, AMissingOpenerLeavesNoChildBehindEither)
{
    DetachedLauncher::ScopedOpener missing ({ "/nonexistent/opener" });
    // The result is true even though the opener does not exist, so it does not tell whether
    // anything was opened.
    EXPECT_TRUE (DetachedLauncher::open ("x"));
    juce::Thread::sleep (50);
    EXPECT_FALSE (hasChildProcesses());
}

TEST (DetachedLauncherTest, ADoubleClickOnTheLogoOpensTheSiteTwiceWithoutZombies)
{
    RecordingOpener opener;
    TelkLogo logo;
    logo.setSize (60, 45);

    logo.mouseDown (mouseEventOn (logo));
    logo.mouseDown (mouseEventOn (logo, {}, 2));

    EXPECT_EQ (opener.opened (2), juce::StringArray ({ "https://www.telkdsp.com", "https://www.telkdsp.com" }));
    EXPECT_FALSE (hasChildProcesses());
}

TEST (DetachedLauncherTest, TheFolderButtonOpensThePresetFolderWithoutZombies)
{
    RecordingOpener opener;
    MorvettaAudioProcessor processor;
    processor.getPresetSystem()->showPresetFolderInOS();

    const auto opened = opener.opened (1);
    ASSERT_EQ (opened.size(), 1);
    EXPECT_TRUE (opened[0].endsWith ("/Telk/Morvetta/Presets")) << opened[0];
    EXPECT_TRUE (juce::File (opened[0]).isDirectory());
    EXPECT_FALSE (hasChildProcesses());
}
