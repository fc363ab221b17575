/*
 * Checks which folder is chosen for the user's preset library, depending on HOME, XDG_CONFIG_HOME
 * and the libraries that already exist. The fixture points HOME at a temporary folder, and each
 * test sets the second variable for its own scope, so the folder has to be worked out anew at each
 * call. The last test builds a whole processor to see that the factory groups and the debug copies
 * really land there. Because the environment belongs to the process, these tests cannot share it
 * with others running at the same time in threads.
 */
#include "presets/PresetLibraryFolder.h"
#include "processor/MorvettaAudioProcessor.h"
#include "support/HostStateBlob.h"
#include "support/PresetMessageRecorder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace
{
// Sets an environment variable, or unsets it, for the life of the object.
class ScopedVariable
{
public:
    ScopedVariable (const char* variableName, const std::optional<std::string>& value)
        : name (variableName)
    {
        // Copied into a string at once, since the pointer from getenv may no longer hold after the
        // variable is changed.
        if (const auto* old = std::getenv (name))
            previous = old;
        apply (value);
    }
    ~ScopedVariable() { apply (previous); }

private:
    void apply (const std::optional<std::string>& value)
    {
        // No value and an empty value are different states: the first removes the variable, the
        // second sets it to an empty string.
        if (value.has_value())
            setenv (name, value->c_str(), 1);
        else
            unsetenv (name);
    }

    // Kept as a pointer and used again in the destructor, so the text has to outlive the object;
    // the literals passed here do.
    const char* name;
    std::optional<std::string> previous;
};

// A home of its own with a configuration folder elsewhere, both made in the process's
// environment for one test and given back afterwards.
class PresetLibraryFolderTest : public ::testing::Test
{
protected:
    const juce::File base { juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("morvetta-xdg-" + juce::Uuid().toString()) };
    const juce::File home { base.getChildFile ("home") };
    const juce::File elsewhere { base.getChildFile ("elsewhere") };
    const juce::File usualRoot { home.getChildFile (".config/Telk/Morvetta/Presets") };
    const juce::File followedRoot { elsewhere.getChildFile ("Telk/Morvetta/Presets") };

    PresetLibraryFolderTest()
    {
        home.createDirectory();
        elsewhere.createDirectory();
    }
    ~PresetLibraryFolderTest() override { base.deleteRecursively(); }

    // Declared after home, whose path it takes. It is in force before a test body builds a
    // processor.
    ScopedVariable homeVariable { "HOME", home.getFullPathName().toStdString() };
};

TEST_F (PresetLibraryFolderTest, OnlyAnAbsoluteCleanValueIsFollowed)
{
    const auto target = elsewhere.getFullPathName().toStdString();
    struct Case
    {
        std::optional<std::string> value;
        bool followed;
    };
    // Trailing slashes are tolerated, but a "." or ".." part is refused even where the path would
    // lead back to the same folder, as with "/../elsewhere". The last two rows are not valid
    // UTF-8: a lone byte, and an overlong form of the slash.
    const Case cases[] {
        { std::nullopt, false },
        { "", false },
        { "elsewhere", false },
        { "./elsewhere", false },
        { "~/elsewhere", false },
        { target, true },
        { target + "/", true },
        { target + "//", true },
        { target + "/../elsewhere", false },
        { target + "/./", false },
        { target + "/..", false },
        { target + "/\xff", false },
        { target + "/\xc0\xaf", false },
    };

    for (const auto& c : cases)
    {
        // Lives for one pass, so the variable is back to its former state before the next case.
        const ScopedVariable xdg ("XDG_CONFIG_HOME", c.value);
        const auto expected = c.followed ? followedRoot : usualRoot;
        const auto shown = c.value.value_or ("(unset)");
        EXPECT_EQ (PresetLibraryFolder::forThisUser(), expected) << shown;
        // The processor has to name the same folder as the library code.
        EXPECT_EQ (MorvettaAudioProcessor::userPresetFolder(), expected) << shown;
    }
}

TEST_F (PresetLibraryFolderTest, ALibraryUnderTheUsualFolderStaysInUseUntilOneIsFollowed)
{
    const ScopedVariable xdg ("XDG_CONFIG_HOME", elsewhere.getFullPathName().toStdString());
    struct Case
    {
        bool usualExists;
        bool followedExists;
        juce::File expected;
    };
    // Only the second row keeps the usual folder: a library exists there and none does in the
    // followed place. As soon as the followed one exists, it wins, whether or not the usual one is
    // there.
    const Case cases[] {
        { false, false, followedRoot },
        { true, false, usualRoot },
        { true, true, followedRoot },
        { false, true, followedRoot },
    };

    for (const auto& c : cases)
    {
        // Creates or deletes both folders on each pass, so a row does not depend on what the one
        // before it left. The casts give both branches the same type.
        for (const auto& [root, exists] : { std::pair { usualRoot, c.usualExists }, std::pair { followedRoot, c.followedExists } })
            exists ? (void) root.createDirectory() : (void) root.deleteRecursively();

        EXPECT_EQ (PresetLibraryFolder::forThisUser(), c.expected) << c.usualExists << c.followedExists;
    }
}

// A file where the usual library would be is no library to keep.
TEST_F (PresetLibraryFolderTest, AFileInTheUsualPlaceIsNoLibrary)
{
    const ScopedVariable xdg ("XDG_CONFIG_HOME", elsewhere.getFullPathName().toStdString());
    // The parent has to exist before a file can be written under the library's name.
    usualRoot.getParentDirectory().createDirectory();
    ASSERT_TRUE (usualRoot.replaceWithText ("not a folder"));
    EXPECT_EQ (PresetLibraryFolder::forThisUser(), followedRoot);
}

// A fresh user's plug-in installs the factory groups under the followed folder, leaves
// ~/.config alone, and keeps its copies of rejected host states beside the library.
TEST_F (PresetLibraryFolderTest, TheLibraryAndItsDebugFolderGoWhereTheVariablePoints)
{
    const ScopedVariable xdg ("XDG_CONFIG_HOME", elsewhere.getFullPathName().toStdString());
    // The variable and the recorder come before the processor, whose construction already installs
    // the library.
    PresetMessageRecorder messages;
    MorvettaAudioProcessor processor;

    EXPECT_TRUE (followedRoot.getChildFile ("Factory").isDirectory());
    EXPECT_TRUE (followedRoot.getChildFile ("SyncBPM").isDirectory());
    EXPECT_FALSE (home.getChildFile (".config/Telk").exists());

    // No mapper reads this version tag, so the state is rejected, with one warning and one copy on
    // disk.
    const auto state = morvetta::test::blobOf (R"(<TelkMorvettaV9 mix="0.9"/>)");
    processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));

    EXPECT_EQ (messages.warnings.size(), 1u);
    // The copies go to a folder next to Presets and not into it, where they could pass for a
    // preset group.
    EXPECT_EQ (followedRoot.getSiblingFile ("debug").findChildFiles (juce::File::findFiles, false).size(), 1);
    // Checked again, because the rejected state has caused a further write since the first look.
    EXPECT_FALSE (home.getChildFile (".config/Telk").exists());
}
} // namespace
