/*
 * Checks that RegularFile::read returns the bytes of an ordinary file within a size limit, and
 * nothing for other kinds of path. The fixture makes files of a chosen length in a temporary
 * folder, and both tests read with a limit of 100 bytes.
 */
#include "presets/RegularFile.h"

#include "support/TemporaryPresetFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{
class RegularFileTest : public ::testing::Test
{
protected:
    TemporaryPresetFolder temporary;
    const juce::File folder { temporary.presetRoot() };

    RegularFileTest() { folder.createDirectory(); }

    // Fills the file with one-byte characters, so the length of the text is its size in bytes.
    juce::File written (const char* name, size_t bytes) const
    {
        const auto file = folder.getChildFile (name);
        // replaceWithData deletes the file for no bytes.
        EXPECT_TRUE (file.create());
        EXPECT_TRUE (bytes == 0 || file.replaceWithText (juce::String::repeatedString ("x", static_cast<int> (bytes))));
        return file;
    }
};
} // namespace

TEST_F (RegularFileTest, ReadsARegularFileUpToTheLimitThroughLinks)
{
    const auto exact = written ("exact", 100);
    const auto empty = written ("empty", 0);
    const auto link = folder.getChildFile ("link");
    ASSERT_TRUE (exact.createSymbolicLink (link, false));

    // The limit is inclusive: 100 bytes pass here, while 101 are refused in the next test. An
    // empty file gives an empty block, which is distinct from no result.
    for (const auto& [file, size] : { std::pair { exact, 100 }, std::pair { empty, 0 }, std::pair { link, 100 } })
    {
        const auto bytes = RegularFile::read (file, 100);
        ASSERT_TRUE (bytes.has_value()) << file.getFileName();
        EXPECT_EQ (bytes->getSize(), static_cast<size_t> (size));
        EXPECT_EQ (bytes->toString(), juce::String::repeatedString ("x", size));
    }
}

// A FIFO would block the message thread for ever; /dev/zero would fill the memory.
TEST_F (RegularFileTest, ReadsNothingElse)
{
    const auto fifo = folder.getChildFile ("fifo");
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0644), 0);
    const auto zero = folder.getChildFile ("zero");
    ASSERT_TRUE (juce::File ("/dev/zero").createSymbolicLink (zero, false));
    // The link's target is never created, so following it finds nothing.
    const auto dangling = folder.getChildFile ("dangling");
    ASSERT_TRUE (folder.getChildFile ("nothing").createSymbolicLink (dangling, false));

    for (const auto& file : { written ("long", 101), fifo, zero, dangling, folder, folder.getChildFile ("missing") })
        EXPECT_FALSE (RegularFile::read (file, 100).has_value()) << file.getFileName();
}
