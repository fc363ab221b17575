#include "engine/GrainTapSet.h"

#include "engine/GrainWindows.h"

#include <algorithm>

namespace morvetta
{

namespace
{
// A run of one grain's samples: where it lands in the sums, and what it multiplies.
struct Segment
{
    int offset;
    int count;
    const float* window;
    const float* line;
};

// Up to four grains added per pass over the sums, each sample's sum still taking them one
// after another in slot order. These loops are built into each version of addRun below,
// so each version vectorises them with its own instruction set.
MORVETTA_BUILT_INTO_CALLER void addProducts1 (float* __restrict sums, const float* __restrict w0, const float* __restrict l0, int count) noexcept
{
    for (int i = 0; i < count; ++i)
        sums[i] = sums[i] + w0[i] * l0[i];
}

MORVETTA_BUILT_INTO_CALLER void addProducts2 (float* __restrict sums, const float* __restrict w0, const float* __restrict l0, const float* __restrict w1, const float* __restrict l1, int count) noexcept
{
    for (int i = 0; i < count; ++i)
        sums[i] = (sums[i] + w0[i] * l0[i]) + w1[i] * l1[i];
}

MORVETTA_BUILT_INTO_CALLER void addProducts4 (float* __restrict sums,
                                              const float* __restrict w0,
                                              const float* __restrict l0,
                                              const float* __restrict w1,
                                              const float* __restrict l1,
                                              const float* __restrict w2,
                                              const float* __restrict l2,
                                              const float* __restrict w3,
                                              const float* __restrict l3,
                                              int count) noexcept
{
    for (int i = 0; i < count; ++i)
        sums[i] = (((sums[i] + w0[i] * l0[i]) + w1[i] * l1[i]) + w2[i] * l2[i]) + w3[i] * l3[i];
}

// How many segments from `first` cover the same samples, up to four.
int sameRun (const Segment* segments, int first, int total) noexcept
{
    int run = 1;
    while (run < 4 && first + run < total && segments[first + run].offset == segments[first].offset
           && segments[first + run].count == segments[first].count)
        ++run;
    return run;
}

// One pass over the sums for a run of up to four segments on the same samples.
MORVETTA_BUILT_INTO_CALLER void addRun (float* sums, const Segment* s, int run) noexcept
{
    float* target = sums + s->offset;

    if (run == 4)
        addProducts4 (target, s[0].window, s[0].line, s[1].window, s[1].line, s[2].window, s[2].line, s[3].window, s[3].line, s->count);
    else if (run >= 2)
        addProducts2 (target, s[0].window, s[0].line, s[1].window, s[1].line, s->count);
    else
        addProducts1 (target, s[0].window, s[0].line, s->count);
}

// A version of addRun per instruction set, each a function of its own so that a loop's nine
// pointers stay in registers. Without FMA in either, each product and each sum is still
// rounded as written.
MORVETTA_NOT_INLINED void addRunForBaseline (float* sums, const Segment* s, int run) noexcept
{
    addRun (sums, s, run);
}

#if MORVETTA_AVX2
MORVETTA_AVX2_FUNCTION MORVETTA_NOT_INLINED void addRunForAvx2 (float* sums, const Segment* s, int run) noexcept
{
    addRun (sums, s, run);
}
#endif

template<void (*addRunFor) (float*, const Segment*, int) noexcept>
void addSlotMajor (float* sums, const Segment* segments, int total) noexcept
{
    for (int first = 0; first < total;)
    {
        const int run = sameRun (segments, first, total);
        addRunFor (sums, segments + first, run);

        // Three grains on the same samples go as a pair, and the third alone in the next
        // pass: each sum still takes them in slot order, and three loops cover every run.
        first += run == 3 ? 2 : run;
    }
}

// Each sample takes the segments in turn: a slot has at most one segment on any sample, and
// the segments are in slot order.
void addSampleMajor (float* sums, int count, const Segment* segments, int total) noexcept
{
    for (int i = 0; i < count; ++i)
        for (const Segment* s = segments; s != segments + total; ++s)
        {
            const int at = i - s->offset;
            if (at >= 0 && at < s->count)
                sums[i] = sums[i] + s->window[at] * s->line[at];
        }
}

std::uint64_t bitOf (std::size_t slot) noexcept
{
    return std::uint64_t (1) << slot;
}

// The lowest set bit's index; bits must not be 0.
std::size_t lowestSlot (std::uint64_t bits) noexcept
{
    return static_cast<std::size_t> (__builtin_ctzll (bits));
}
} // namespace

void GrainTapSet::clear() noexcept
{
    windows.fill (freeSlot);
    positions.fill (0);
    delays.fill (0);
    nextSlot = 0;
    lastSlot = -1;
    playing = 0;
    shortestPlayingDelay = INT_MAX;
}

void GrainTapSet::startGrain (int window, int delay) noexcept
{
    const auto slot = static_cast<std::size_t> (nextSlot);
    windows[slot] = window;
    positions[slot] = 0;
    delays[slot] = delay;
    lastSlot = nextSlot;
    nextSlot = nextSlot + 1 == slotCount ? 0 : nextSlot + 1;

    if (window == freeSlot)
        playing &= ~bitOf (slot);
    else
        playing |= bitOf (slot);
    // The grain this one replaced may have held the shortest delay.
    findShortestDelay();
}

void GrainTapSet::findShortestDelay() noexcept
{
    shortestPlayingDelay = INT_MAX;
    for (auto bits = playing; bits != 0; bits &= bits - 1)
        shortestPlayingDelay = std::min (shortestPlayingDelay, delays[lowestSlot (bits)]);
}

void GrainTapSet::addGrainsTo (float* sums, int count, const GrainWindows& grainWindows, const float* line, int lineLength, int writeIndex, [[maybe_unused]] VectorPath path, const EngineSpeedups& speedups) noexcept
{
    const int grainLength = grainWindows.getLength();
    // Locals, so that the loop keeps them in registers: its stores could otherwise alias
    // the windows' own fields and this set's, which would be read again for every grain.
    const float* const firstWindow = grainWindows.get (0);
    const auto windowLength = static_cast<std::size_t> (grainLength);
    std::array<Segment, slotCount * 2> segments;
    Segment* next = segments.data();
    const auto wasPlaying = playing;
    auto stillPlaying = playing;

    for (auto bits = wasPlaying; bits != 0; bits &= bits - 1)
    {
        const auto slot = lowestSlot (bits);
        const int position = positions[slot];
        const int played = std::min (count, grainLength - position);
        const float* window = firstWindow + static_cast<std::size_t> (windows[slot]) * windowLength + position;

        int read = writeIndex - delays[slot];
        if (read < 0)
            read += lineLength;

        // A read that reaches the end of the line goes on from its start.
        const int beforeWrap = std::min (played, lineLength - read);
        *next++ = { 0, beforeWrap, window, line + read };
        if (beforeWrap < played)
            *next++ = { beforeWrap, played - beforeWrap, window + beforeWrap, line };

        positions[slot] = position + played;
        if (position + played >= grainLength)
        {
            windows[slot] = freeSlot;
            stillPlaying &= ~bitOf (slot);
        }
    }

    playing = stillPlaying;
    // Only a grain that ends can change the shortest delay, and grains end seldom.
    if (stillPlaying != wasPlaying)
        findShortestDelay();
    const auto total = static_cast<int> (next - segments.data());

    if (! speedups.slotMajorSums)
        return addSampleMajor (sums, count, segments.data(), total);
#if MORVETTA_AVX2
    if (path == VectorPath::avx2)
        return addSlotMajor<addRunForAvx2> (sums, segments.data(), total);
#endif
    addSlotMajor<addRunForBaseline> (sums, segments.data(), total);
}

int GrainTapSet::countPlaying() const noexcept
{
    return static_cast<int> (std::count_if (windows.begin(), windows.end(), [] (int w)
                                            { return w != freeSlot; }));
}

} // namespace morvetta
