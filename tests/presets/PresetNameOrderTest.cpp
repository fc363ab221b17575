/*
 * Checks the order in which preset names are listed: case is ignored, runs of digits count as
 * numbers, and exact text breaks ties.
 */
#include "presets/PresetNameOrder.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST (PresetNameOrderTest, ComparesIgnoringCaseAndDigitRunsByValue)
{
    struct Case
    {
        const char* first;
        const char* second;
    };
    // Each pair in the order it is listed in.
    const Case cases[] {
        { "Machina 80bpm", "Machina 150bpm" },
        { "Machina 9bpm", "Machina 10bpm" },
        { "isomorph 140bpm", "Machina 80bpm" },
        { "alpha", "Beta" },
        { "Beta", "gamma" },
        { "a2b", "a10" },
        { "x", "x1" },
        { "Take 2", "take 10" },
        { "Mix 99999999999999999999", "Mix 100000000000000000000" },
        // Equal by value and case: the exact text decides, so no two names tie.
        { "Dust", "dust" },
        { "v07", "v7" },
    };
    for (const auto& c : cases)
    {
        EXPECT_LT (PresetNameOrder::compare (c.first, c.second), 0) << c.first << " / " << c.second;
        // The reverse must hold too, because std::sort needs a consistent order.
        EXPECT_GT (PresetNameOrder::compare (c.second, c.first), 0) << c.second << " / " << c.first;
    }
    EXPECT_EQ (PresetNameOrder::compare ("Grotto 2", "Grotto 2"), 0);
}

TEST (PresetNameOrderTest, SortsAListWhateverOrderItCameIn)
{
    const juce::StringArray sorted { "Isomorph 80bpm", "isomorph 90bpm", "Isomorph 140bpm", "Machina 80bpm", "Machina 150bpm", "Machina 160bpm", "zeta" };
    auto names = sorted;
    for (int shift = 0; shift < names.size(); ++shift)
    {
        // Moves the first name to the end, so the seven passes each sort a different reversed
        // rotation, the last one being the sorted list backwards.
        names.move (0, names.size() - 1);
        auto shuffled = names;
        std::reverse (shuffled.begin(), shuffled.end());
        std::sort (shuffled.begin(), shuffled.end(), [] (const juce::String& a, const juce::String& b)
                   { return PresetNameOrder::compare (a, b) < 0; });
        EXPECT_EQ (shuffled, sorted);
    }
}
