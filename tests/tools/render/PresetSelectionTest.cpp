/*
 * Loads presets by "group/name" and lists the library, using a processor whose presets live in a
 * temporary folder. A load is judged by the current preset name and by a parameter the preset
 * changes; a failed load must leave both as they were.
 */
#include "render/PresetSelection.h"
#include "processor/MorvettaAudioProcessor.h"
#include "support/TemporaryPresetFolder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace morvetta::render
{
namespace
{
class PresetSelectionTest : public ::testing::Test
{
protected:
    // The order of these members matters. The folder must exist before the processor is given its
    // root and must outlive it, and the library reference comes out of the processor, so it is
    // bound last.
    TemporaryPresetFolder home;
    MorvettaAudioProcessor processor { home.presetRoot() };
    TelkPresetUAccess& library { *processor.getPresetSystem()->getUIAccess() };
};

TEST_F (PresetSelectionTest, LoadsAPresetByGroupAndName)
{
    ASSERT_TRUE (PresetSelection::load (library, "Factory/Grotto").wasOk());
    EXPECT_EQ (processor.getParameterSet().algorithm->getCurrentChoiceName(), "Smooth Rand");
    EXPECT_EQ (library.getCurrentPresetName(), "Grotto");
}

TEST_F (PresetSelectionTest, FailsForAPresetThatIsNotThereOrOutsideTheLibrary)
{
    // The last two names try to climb out of the library with "..". The message must repeat the
    // name as it was given.
    for (const auto* groupAndName : { "Factory/Nope", "Nowhere/Grotto", "../../Factory/Grotto", "Factory/../../x" })
    {
        const auto result = PresetSelection::load (library, groupAndName);
        EXPECT_TRUE (result.failed()) << groupAndName;
        EXPECT_TRUE (result.getErrorMessage().contains (groupAndName));
    }

    // This is the state of a new processor, so none of the four failures loaded anything.
    EXPECT_EQ (library.getCurrentPresetName(), "Ruvadoduded");
    EXPECT_EQ (processor.getParameterSet().algorithm->getCurrentChoiceName(), "Clean Rand");
}

TEST_F (PresetSelectionTest, ListsEveryGroupWithItsPresetsAndUserLast)
{
    std::ostringstream out;
    PresetSelection::list (library, out);
    const auto lines = juce::StringArray::fromLines (out.str());

    EXPECT_TRUE (lines.contains ("  Factory/Grotto"));
    EXPECT_TRUE (lines.contains ("  SyncBPM/Machina 120bpm"));
    // The final newline gives an empty last line, so size - 2 is the last real one: User is listed
    // even with no presets under it.
    EXPECT_EQ (lines.indexOf ("User"), lines.size() - 2) << "User last, followed by the final newline";
    // Three group lines, 23 preset lines and the empty last line make 27. A preset added to the
    // library changes the 23.
    EXPECT_EQ (lines.size(), 3 + 23 + 1);
}
} // namespace
} // namespace morvetta::render
