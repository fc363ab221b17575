#pragma once

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

namespace morvetta::render::test
{

// A test with a folder of its own, made before it and gone after it.
struct ScratchFolderTest : testing::Test
{
    juce::TemporaryFile folderName;
    juce::File folder = folderName.getFile();

    void SetUp() override { ASSERT_TRUE (folder.createDirectory()); }
    void TearDown() override { folder.deleteRecursively(); }
};

} // namespace morvetta::render::test
