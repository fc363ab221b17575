/*
 * Checks that preset messages go to the most recently created handler alone, and that the console
 * handler refuses to overwrite.
 */
#include "support/PresetMessageRecorder.h"

#include <gtest/gtest.h>

TEST (PresetMessagesTest, TheInnermostHandlerHearsAndTheOuterOneComesBack)
{
    // The two recorders answer differently, true outside and false inside, so the reply itself
    // shows which one was asked.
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

TEST (PresetMessagesTest, TheConsoleNeverAgreesToOverwrite)
{
    PresetMessages::ConsoleHandler console;
    EXPECT_FALSE (console.askOkCancel ("File Already Exists", "That file already exists, are you sure?", "Save", "Cancel", nullptr));
}
