#include "support/PresetMessageRecorder.h"

#include <gtest/gtest.h>

#include <thread>

TEST (PresetMessagesTest, TheInnermostHandlerHearsAndTheOuterOneComesBack)
{
    PresetMessageRecorder outer (true);
    {
        PresetMessageRecorder inner (false);
        PresetMessages::showWarning ("Load fail", "inner");
        EXPECT_FALSE (PresetMessages::askOkCancel ("Q", "inner", "Save", "Cancel", nullptr));
        EXPECT_EQ (inner.warnings.size(), 1u);
    }

    PresetMessages::showWarning ("Load fail", "outer");
    EXPECT_TRUE (PresetMessages::askOkCancel ("Q", "outer", "Save", "Cancel", nullptr));
    ASSERT_EQ (outer.warnings.size(), 1u);
    EXPECT_EQ (outer.warnings[0], (PresetMessageRecorder::Message { "Load fail", "outer" }));
}

TEST (PresetMessagesTest, HeadlessHandlersNeverWaitAndNeverAgreeToOverwrite)
{
    PresetMessages::ConsoleHandler console;
    EXPECT_FALSE (console.askOkCancel ("File Already Exists", "That file already exists, are you sure?", "Save", "Cancel", nullptr));

    // Outside a plug-in, and off the message thread anywhere, the window handler cannot
    // show a box, so it cannot ask either; it never waits for an answer.
    PresetMessages::WindowHandler windows;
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

    PresetMessages::WindowHandler::BoxPresenter presenter()
    {
        return [this] (const juce::String& title, const juce::String& message, std::function<void()> closed)
        {
            shown.push_back (title + ": " + message);
            open.push_back (std::move (closed));
        };
    }
};
} // namespace

TEST (PresetMessagesTest, AWarningThatIsShowingAlreadyIsNotShownAgain)
{
    BoxScreen screen;
    PresetMessages::WindowHandler windows (screen.presenter());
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
TEST (PresetMessagesTest, AModalBoxIsNotStackedOnItselfFromInsideItsOwnLoop)
{
    std::vector<juce::String> shown;
    PresetMessages::WindowHandler windows ([&shown] (const juce::String&, const juce::String& message, std::function<void()> closed)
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
