#include "engine/GrainTapSet.h"
#include "engine/GrainWindows.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <cstring>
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

    std::vector<float> add (int count, VectorPath path, const EngineSpeedups& speedups)
    {
        std::vector<float> sums (static_cast<std::size_t> (count), 0.0f);
        set.addGrainsTo (sums.data(), count, windows, line.data(), lineLength, writeIndex, path, speedups);
        writeIndex = (writeIndex + count) % lineLength;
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

bool sameBits (const std::vector<float>& a, const std::vector<float>& b)
{
    return a.size() == b.size() && std::memcmp (a.data(), b.data(), a.size() * sizeof (float)) == 0;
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

} // namespace
} // namespace morvetta::test
