#include "engine/GrainTapSet.h"
#include "engine/GrainWindows.h"
#include "support/SameBits.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <algorithm>
#include <vector>

namespace morvetta::test
{
namespace
{

// One-second windows of 1000 samples and a short line (run lengths that are multiples of 97
// bring the write index back to 0), so that runs wrap and grains end inside a stretch.
struct GrainFixture
{
    static constexpr int lineLength = 97;

    GrainWindows windows;
    std::vector<float> line;
    GrainTapSet set;
    int writeIndex = 0;

    GrainFixture()
    {
        windows.prepare (1000.0);
        juce::Random random (7);
        for (int i = 0; i < lineLength; ++i)
            line.push_back (random.nextFloat() * 2.0f - 1.0f);
        set.clear();
    }

    // In pieces no longer than the line, as the engine's stretches are no longer than the
    // shortest delay, so that a read wraps round the line at most once.
    std::vector<float> add (int count, VectorPath path, const EngineSpeedups& speedups)
    {
        std::vector<float> sums (static_cast<std::size_t> (count), 0.0f);
        for (int done = 0; done < count;)
        {
            const int piece = std::min (count - done, lineLength);
            set.addGrainsTo (sums.data() + done, 0, piece, windows, line.data(), lineLength, writeIndex, path, speedups);
            set.advance (piece, windows.getLength());
            writeIndex = (writeIndex + piece) % lineLength;
            done += piece;
        }
        return sums;
    }

    // What each sum must be: the playing slots in slot order, each product rounded, then added.
    std::vector<float> expectedSums (int count) const
    {
        std::vector<float> sums (static_cast<std::size_t> (count), 0.0f);
        for (int i = 0; i < count; ++i)
            for (int slot = 0; slot < GrainTapSet::slotCount; ++slot)
            {
                const int position = set.getPosition (slot) + i;
                if (set.getWindow (slot) == GrainTapSet::freeSlot || position >= windows.getLength())
                    continue;
                const int read = ((writeIndex - set.getDelay (slot) + i) % lineLength + lineLength) % lineLength;
                const float product = windows.get (set.getWindow (slot))[position] * line[static_cast<std::size_t> (read)];
                sums[static_cast<std::size_t> (i)] = sums[static_cast<std::size_t> (i)] + product;
            }
        return sums;
    }
};

// Grains started between runs of the given lengths: each row is a run length and the
// (window, delay) of the grains started after it; window -1 leaves a slot free.
struct Scene
{
    const char* name;
    std::vector<std::pair<int, std::vector<std::pair<int, int>>>> steps;
    int count;
};

std::vector<Scene> scenes()
{
    std::vector<std::pair<int, std::vector<std::pair<int, int>>>> full;
    juce::Random random (3);
    for (int slot = 0; slot < GrainTapSet::slotCount + 5; ++slot)
        full.push_back ({ 1 + random.nextInt (20), { { random.nextInt (GrainWindows::count), 1 + random.nextInt (GrainFixture::lineLength - 1) } } });

    return {
        // Near the windows' middles, where every product counts: a grain that ends 30 samples
        // in, five on the same samples with a free slot among them, and one whose read wraps.
        { "sameRuns", { { 0, { { 0, 5 } } }, { 500, { { 0, 70 }, { 1, 70 }, { -1, 0 }, { 2, 96 }, { 3, 50 }, { 4, 50 }, { 0, 30 } } }, { 470, {} } }, 40 },
        // Three grains on the same samples, then one that wraps.
        { "threeAlike", { { 0, { { 1, 70 }, { 2, 71 }, { 3, 72 }, { 4, 30 } } }, { 485, {} } }, 64 },
        // Every slot playing, the ring gone round once, all at different positions.
        { "fullRing", full, 96 },
    };
}

TEST (GrainTapSetTest, EachSumTakesThePlayingGrainsInSlotOrderOnEveryPathAndOrder)
{
    for (const auto& scene : scenes())
        for (auto path : availableVectorPaths())
            for (bool slotMajor : { true, false })
            {
                EngineSpeedups speedups;
                speedups.slotMajorSums = slotMajor;

                GrainFixture fixture;
                for (const auto& [run, grains] : scene.steps)
                {
                    fixture.add (run, path, speedups);
                    for (const auto& [window, delay] : grains)
                        fixture.set.startGrain (window, delay);
                }

                const auto expected = fixture.expectedSums (scene.count);
                const auto before = fixture.set;
                EXPECT_TRUE (sameBits (fixture.add (scene.count, path, speedups), expected)) << scene.name << ", " << nameOf (path) << (slotMajor ? ", slot-major" : ", sample-major");

                for (int slot = 0; slot < GrainTapSet::slotCount; ++slot)
                {
                    const bool ended = before.getPosition (slot) + scene.count >= fixture.windows.getLength();
                    const int window = ended ? GrainTapSet::freeSlot : before.getWindow (slot);
                    EXPECT_EQ (fixture.set.getWindow (slot), window) << scene.name << ", slot " << slot;
                    if (window != GrainTapSet::freeSlot)
                    {
                        EXPECT_EQ (fixture.set.getPosition (slot), before.getPosition (slot) + scene.count) << scene.name << ", slot " << slot;
                    }
                }
            }
}

// Sums formed ahead in pieces, the grains left where they are, give the bits of sums formed
// as the grains move on: through a grain's end and a read that wraps round the line. The
// pieces reach no further ahead than the shortest delay (60), as in the engine.
TEST (GrainTapSetTest, SumsFormedAheadInPiecesMatchSumsFormedAsTheGrainsMove)
{
    for (auto path : availableVectorPaths())
    {
        GrainFixture ahead;
        ahead.set.startGrain (0, 80);
        ahead.add (975, path, {});
        for (const auto& [window, delay] : { std::pair { 1, 60 }, std::pair { 2, 96 }, std::pair { 3, 61 } })
            ahead.set.startGrain (window, delay);
        ahead.add (10, path, {});
        auto moving = ahead;

        constexpr int count = 60;
        std::vector<float> sums (count, 0.0f);
        for (int done = 0, piece = 1; done < count; done += piece, piece = std::min (piece * 3, count - done))
            ahead.set.addGrainsTo (sums.data() + done, done, piece, ahead.windows, ahead.line.data(), GrainFixture::lineLength, ahead.writeIndex, path, {});
        EXPECT_TRUE (sameBits (sums, moving.add (count, path, {}))) << nameOf (path);

        // The first grain ends exactly where the first move stops.
        ahead.set.advance (15, ahead.windows.getLength());
        EXPECT_EQ (ahead.set.countPlaying(), 3);
        ahead.set.advance (count - 15, ahead.windows.getLength());
        for (int slot = 0; slot < GrainTapSet::slotCount; ++slot)
        {
            EXPECT_EQ (ahead.set.getWindow (slot), moving.set.getWindow (slot)) << "slot " << slot;
            EXPECT_EQ (ahead.set.getPosition (slot), moving.set.getPosition (slot)) << "slot " << slot;
        }
        EXPECT_EQ (ahead.set.countPlaying(), 3);
        EXPECT_EQ (ahead.set.shortestDelay (1000), 60);
    }
}

// Before its first clear() too: an engine's sets exist long before it is prepared.
TEST (GrainTapSetTest, ANewSetPlaysNoGrain)
{
    constexpr int none = 5000;
    GrainFixture fixture;
    fixture.set = GrainTapSet();

    EXPECT_EQ (fixture.set.countPlaying(), 0);
    EXPECT_EQ (fixture.set.shortestDelay (none), none);
    EXPECT_TRUE (sameBits (fixture.add (40, VectorPath::plain, {}), std::vector<float> (40, 0.0f)));
}

int shortestPlaying (const GrainTapSet& set, int noneValue)
{
    int shortest = noneValue;
    for (int slot = 0; slot < GrainTapSet::slotCount; ++slot)
        if (set.getWindow (slot) != GrainTapSet::freeSlot)
            shortest = std::min (shortest, set.getDelay (slot));
    return shortest;
}

// The shortest delay is kept as grains start, end and are replaced in the ring, whether the
// grain that leaves holds it or not.
TEST (GrainTapSetTest, ShortestDelayFollowsThePlayingGrains)
{
    constexpr int none = 5000;
    GrainFixture fixture;
    EXPECT_EQ (fixture.set.shortestDelay (none), none);

    auto startAndCheck = [&] (int window, int delay)
    {
        fixture.set.startGrain (window, delay);
        EXPECT_EQ (fixture.set.shortestDelay (none), shortestPlaying (fixture.set, none)) << "after a grain with delay " << delay;
    };

    startAndCheck (0, 40);
    fixture.add (600, VectorPath::plain, {});
    startAndCheck (1, 9);
    startAndCheck (2, 30);
    startAndCheck (GrainTapSet::freeSlot, 0);
    fixture.add (300, VectorPath::plain, {});
    for (int slot = 4; slot < GrainTapSet::slotCount; ++slot)
        startAndCheck (3, 50);

    // The ring comes round: the grain with delay 40 gives way, then the one with the
    // shortest, 9.
    startAndCheck (4, 60);
    startAndCheck (4, 70);
    EXPECT_EQ (fixture.set.shortestDelay (none), 30);

    // The grain with delay 30 ends first, then all the others.
    for (const auto& [run, shortest] : { std::pair { 400, 30 }, std::pair { 500, 50 }, std::pair { 600, none } })
    {
        fixture.add (run, VectorPath::plain, {});
        EXPECT_EQ (fixture.set.shortestDelay (none), shortest) << "after a run of " << run;
    }

    fixture.set.startGrain (0, 20);
    fixture.set.clear();
    EXPECT_EQ (fixture.set.shortestDelay (none), none);
}

} // namespace
} // namespace morvetta::test
