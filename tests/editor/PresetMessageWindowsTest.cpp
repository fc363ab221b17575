#include "editor/PresetMessageWindows.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <thread>

TEST (PresetMessageWindowsTest, HeadlessWindowsNeverWaitAndNeverAgreeToOverwrite)
{
    // Outside a plug-in, and off the message thread anywhere, the windows cannot show a
    // box, so they cannot ask either; they never wait for an answer.
    PresetMessageWindows windows;
    ASSERT_TRUE (juce::MessageManager::getInstance()->isThisTheMessageThread());
    windows.showWarning ("Load fail", "Could not load preset.");
    EXPECT_FALSE (windows.askOkCancel ("File Already Exists", "That file already exists, are you sure?", "Save", "Cancel", nullptr));

    bool answer = true;
    std::thread other ([&]
                       { answer = windows.askOkCancel ("File Already Exists", "That file already exists, are you sure?", "Save", "Cancel", nullptr); });
    other.join();
    EXPECT_FALSE (answer);
}

namespace
{
// Boxes as a screen would show them: each stays open until closed.
struct BoxScreen
{
    std::vector<juce::String> shown;
    std::vector<std::function<void()>> open;

    PresetMessageWindows::BoxPresenter presenter()
    {
        return [this] (const juce::String& title, const juce::String& message, std::function<void()> closed)
        {
            shown.push_back (title + ": " + message);
            open.push_back (std::move (closed));
        };
    }
};
} // namespace

TEST (PresetMessageWindowsTest, AWarningThatIsShowingAlreadyIsNotShownAgain)
{
    BoxScreen screen;
    PresetMessageWindows windows (screen.presenter());
    PresetMessages::ScopedHandler scoped (windows);

    PresetMessages::showWarning ("Load fail", "Could not load preset.");
    PresetMessages::showWarning ("Load fail", "Could not load preset.");
    PresetMessages::showWarning ("Load fail", "Another message.");
    EXPECT_EQ (screen.shown, (std::vector<juce::String> { "Load fail: Could not load preset.", "Load fail: Another message." }));

    screen.open[0]();
    PresetMessages::showWarning ("Load fail", "Could not load preset.");
    PresetMessages::showWarning ("Partial Load fail", "Could not load preset.");
    EXPECT_EQ (screen.shown.size(), 4u);
    EXPECT_EQ (screen.shown[2], "Load fail: Could not load preset.");
}

// A modal box runs the message loop, where the second failure of a fast double click
// arrives while the first box is still up.
TEST (PresetMessageWindowsTest, AModalBoxIsNotStackedOnItselfFromInsideItsOwnLoop)
{
    std::vector<juce::String> shown;
    PresetMessageWindows windows ([&shown] (const juce::String&, const juce::String& message, std::function<void()> closed)
                                  {
                                               shown.push_back (message);
                                               if (shown.size() == 1)
                                                   PresetMessages::showWarning ("Load fail", message);
                                               closed(); });
    PresetMessages::ScopedHandler scoped (windows);

    PresetMessages::showWarning ("Load fail", "Could not load preset.");
    EXPECT_EQ (shown, std::vector<juce::String> { "Could not load preset." });

    PresetMessages::showWarning ("Load fail", "Could not load preset.");
    EXPECT_EQ (shown.size(), 2u);
}
