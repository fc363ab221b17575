/*
 * Lets DiagnosticCopies write XML trees into temporary folders, then reads back the file names and
 * contents. One test covers a single copy in a folder that does not exist yet, the other the
 * pruning that a write does once a folder holds too many copies.
 */
#include "presets/DiagnosticCopies.h"

#include "support/TemporaryPresetFolder.h"

#include <gtest/gtest.h>

namespace
{
// Sorted without regard to case, since the order in which a folder lists its files is not fixed.
juce::StringArray namesIn (const juce::File& folder)
{
    juce::StringArray names;
    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false))
        names.add (file.getFileName());
    names.sort (false);
    return names;
}
} // namespace

TEST (DiagnosticCopies, WritesTheTreeIntoAFolderItMakes)
{
    TemporaryPresetFolder temporary;
    const auto folder = temporary.debugFolder().getChildFile ("inner");
    const auto before = juce::Time::currentTimeMillis();

    DiagnosticCopies::write (folder, *juce::parseXML ("<rejected a=\"1\"><child/></rejected>"));

    const auto names = namesIn (folder);
    ASSERT_EQ (names.size(), 1);
    // The digits after the prefix are a time in milliseconds, so a copy written now cannot carry a
    // smaller number than the clock gave before the call.
    EXPECT_GE (names[0].fromFirstOccurrenceOf ("hostLoad", false, false).getLargeIntValue(), before);
    const auto copy = juce::parseXML (folder.getChildFile (names[0]));
    ASSERT_NE (copy, nullptr);
    EXPECT_TRUE (copy->isEquivalentTo (juce::parseXML ("<rejected a=\"1\"><child/></rejected>").get(), false));
}

// By the stamp in the name, not by the name's order: 999 is older than 1000.
TEST (DiagnosticCopies, KeepsTheNewestCopiesByTheirStampsAndEveryOtherFile)
{
    TemporaryPresetFolder temporary;
    const auto folder = temporary.debugFolder();
    folder.createDirectory();
    juce::StringArray expected;

    for (int i = 0; i < DiagnosticCopies::kept + 5; ++i)
    {
        const auto name = "hostLoad" + juce::String (995 + i);
        ASSERT_TRUE (folder.getChildFile (name).replaceWithText ("<old/>"));
        // The write below adds one copy, so of these kept + 5 only kept - 1 may stay: the six
        // oldest go, 995 to 1000, and 1001 is the first expected to survive.
        if (i >= 6)
            expected.add (name);
    }
    // Near misses of the copies' names: no digits, a letter after them, another case, and a number
    // too large for 64 bits.
    for (const auto* other : { "notes.txt", "hostLoad", "hostLoad12x", "HOSTLOAD1", "hostLoad99999999999999999999" })
    {
        ASSERT_TRUE (folder.getChildFile (other).replaceWithText ("kept"));
        expected.add (other);
    }

    DiagnosticCopies::write (folder, juce::XmlElement ("newest"));

    auto names = namesIn (folder);
    EXPECT_EQ (names.size(), expected.size() + 1);
    for (const auto& name : expected)
        EXPECT_TRUE (names.contains (name)) << name;
    // The new copy's stamp is not known beforehand, so it is found as the one name left over.
    for (const auto& name : expected)
        names.removeString (name);
    ASSERT_EQ (names.size(), 1);
    EXPECT_EQ (juce::parseXML (folder.getChildFile (names[0]))->getTagName(), "newest");
}
