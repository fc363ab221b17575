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
