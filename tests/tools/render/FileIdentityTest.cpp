/*
 * Checks that FileIdentity::same compares the files that two paths reach, not the paths or the
 * contents. Each test has a scratch folder with in.wav in it; the table sets links, a copy and
 * missing paths against that file.
 */
#include "render/FileIdentity.h"

#include "tools/render/ScratchFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace morvetta::render
{
namespace
{

struct FileIdentityTest : test::ScratchFolderTest
{
    // The folder belongs to the base class, which is constructed first, so it can be used here.
    juce::File file = folder.getChildFile ("in.wav");

    void SetUp() override
    {
        ScratchFolderTest::SetUp();
        ASSERT_TRUE (file.replaceWithText ("audio"));
    }
};

TEST_F (FileIdentityTest, TellsTheSameFileByAnyPathFromAnother)
{
    // This link leads back to the folder it lies in, so "dirlink/dirlink/in.wav" reaches in.wav as
    // well.
    ASSERT_TRUE (folder.createSymbolicLink (folder.getChildFile ("dirlink"), false));
    ASSERT_TRUE (file.createSymbolicLink (folder.getChildFile ("link.wav"), false));
    ASSERT_TRUE (folder.getChildFile ("link.wav").createSymbolicLink (folder.getChildFile ("link-to-link.wav"), false));
    // A hard link is a second name for the same file, while the copy below holds equal bytes in a
    // file of its own.
    ASSERT_EQ (link (file.getFullPathName().toRawUTF8(), folder.getChildFile ("hard.wav").getFullPathName().toRawUTF8()), 0);
    ASSERT_TRUE (folder.getChildFile ("copy.wav").replaceWithText ("audio"));

    const struct
    {
        juce::String path;
        bool same;
    } table[] = {
        { file.getFullPathName(), true },
        { folder.getFullPathName() + "/dirlink/in.wav", true },
        { folder.getFullPathName() + "/dirlink/dirlink/in.wav", true },
        { "/proc/self/root" + file.getFullPathName(), true },
        { folder.getFullPathName() + "/link.wav", true },
        { folder.getFullPathName() + "/link-to-link.wav", true },
        { folder.getFullPathName() + "/hard.wav", true },
        { folder.getFullPathName() + "/copy.wav", false },
        { folder.getFullPathName() + "/dirlink", false },
        { folder.getFullPathName() + "/missing.wav", false },
        { {}, false },
    };

    for (const auto& row : table)
    {
        // Asked both ways round, since the answer must not depend on the order.
        EXPECT_EQ (FileIdentity::same (juce::File (row.path), file), row.same) << row.path;
        EXPECT_EQ (FileIdentity::same (file, juce::File (row.path)), row.same) << row.path;
    }
}

TEST_F (FileIdentityTest, APathThatReachesNothingIsNoFile)
{
    const auto missing = folder.getChildFile ("missing.wav");
    // Even equal paths are not the same file when nothing exists there.
    EXPECT_FALSE (FileIdentity::same (missing, missing));
    EXPECT_FALSE (FileIdentity::same (juce::File(), juce::File()));
}

} // namespace
} // namespace morvetta::render
