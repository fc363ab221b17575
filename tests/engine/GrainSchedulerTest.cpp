#include "engine/BareEngine.h"

#include <gtest/gtest.h>

#include <vector>

namespace morvetta::test
{
namespace
{

// The sample at which each grain now in the set started, slot by slot in the ring's order,
// read from how far each has played: a grain lives a second, longer than these runs.
std::vector<int> starts (const GrainTapSet& set, int samplesRun)
{
    std::vector<int> result;
    for (int slot = 0; slot < GrainTapSet::slotCount; ++slot)
        if (set.getWindow (slot) != GrainTapSet::freeSlot)
            result.push_back (samplesRun - set.getPosition (slot));
    return result;
}

// At Grain Rate 5 and density 2 the interval is trunc (rate / 32 / 2): 15 samples at 1 kHz,
// 689 at 44.1 kHz. Alternating algorithms count half of it down between their grains.
TEST (GrainSchedulerTest, GrainsStartTogetherOrInTurnHalfAnIntervalApart)
{
    struct Row
    {
        double rate;
        int algorithm;
        std::vector<int> startsA, startsB;
    };

    const Row rows[] = { { 1000.0, 0, { 0, 15, 30, 45 }, { 0, 15, 30, 45 } },
                         { 1000.0, 1, { 0, 14, 28, 42 }, { 7, 21, 35, 49 } },
                         { 44100.0, 0, { 0, 689, 1378, 2067 }, { 0, 689, 1378, 2067 } },
                         { 44100.0, 4, { 0, 688, 1376, 2064 }, { 344, 1032, 1720, 2408 } } };

    for (const auto& row : rows)
    {
        const int length = row.startsB.back() + 1;
        BareEngine bare (row.rate);
        bare.settings.morphRate = 5.0f;
        bare.settings.density = 2.0f;
        bare.settings.algorithm = static_cast<float> (row.algorithm);
        bare.prepare();
        bare.run (length);

        EXPECT_EQ (starts (bare.engine.getTapSetA(), length), row.startsA) << row.rate << " Hz, algorithm " << row.algorithm;
        EXPECT_EQ (starts (bare.engine.getTapSetB(), length), row.startsB) << row.rate << " Hz, algorithm " << row.algorithm;
    }
}

// A change of Grain Rate waits for the running countdown: the next grain starts on time and
// takes the new window, and only the spacing after it follows the new interval (125).
TEST (GrainSchedulerTest, AGrainRateChangeActsAtTheNextStart)
{
    for (int blockSize : { 1, 7, 195 })
    {
        BareEngine bare (1000.0);
        bare.settings.morphRate = 5.0f;
        bare.prepare();
        bare.run (5);
        bare.settings.morphRate = 1.0f;
        for (int done = 5; done < 200; done += blockSize)
            bare.run (std::min (blockSize, 200 - done));

        const auto& set = bare.engine.getTapSetA();
        EXPECT_EQ (starts (set, 200), (std::vector<int> { 0, 31, 156 })) << "block " << blockSize;
        EXPECT_EQ (set.getWindow (0), 4);
        EXPECT_EQ (set.getWindow (1), 0);
        EXPECT_EQ (set.getWindow (2), 0);
    }
}

TEST (GrainSchedulerTest, FirstSampleAfterPrepareStartsGrains)
{
    for (int algorithm = 0; algorithm < 5; ++algorithm)
    {
        BareEngine bare (44100.0);
        bare.settings.algorithm = static_cast<float> (algorithm);
        bare.settings.morphRate = 2.0f;
        bare.prepare();
        juce::AudioBuffer<float> one (2, 1);
        one.clear();
        bare.run (one);

        const bool alternating = algorithm == 1 || algorithm == 4;
        EXPECT_EQ (bare.engine.getTapSetA().getWindow (0), 1) << algorithm;
        EXPECT_EQ (bare.engine.getTapSetA().countPlaying(), 1) << algorithm;
        EXPECT_EQ (bare.engine.getTapSetB().countPlaying(), alternating ? 0 : 1) << algorithm;
        // Both sums stay exactly zero while the lines hold nothing.
        EXPECT_EQ (one.getMagnitude (0, 1), 0.0f);
    }
}

TEST (GrainSchedulerTest, TheSixtyFifthGrainTakesSlotZeroFourSamplesEarly)
{
    BareEngine bare (44100.0);
    bare.settings.morphRate = 5.0f;
    bare.settings.density = 2.0f;
    bare.prepare();

    bare.run (44096);
    const auto& set = bare.engine.getTapSetA();
    EXPECT_EQ (set.countPlaying(), 64);
    EXPECT_EQ (set.getPosition (0), 44096);

    bare.run (1);
    EXPECT_EQ (set.getLastSlot(), 0);
    EXPECT_EQ (set.getPosition (0), 1);
}

} // namespace
} // namespace morvetta::test
