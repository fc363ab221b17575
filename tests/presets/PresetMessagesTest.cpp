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

TEST (PresetMessagesTest, HeadlessHandlersNeverAgreeToOverwrite)
{
    PresetMessages::ConsoleHandler console;
    EXPECT_FALSE (console.askOkCancel ("File Already Exists", "That file already exists, are you sure?", "Save", "Cancel", nullptr));

    // Off the message thread no box can be shown, so the window handler cannot ask either.
    PresetMessages::WindowHandler windows;
    bool answer = true;
    std::thread other ([&]
                       { answer = windows.askOkCancel ("File Already Exists", "That file already exists, are you sure?", "Save", "Cancel", nullptr); });
    other.join();
    EXPECT_FALSE (answer);
}
