#include "engine/GrainTapSet.h"

#include "engine/GrainWindows.h"
#include "engine/LaneDispatch.h"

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

// The window and line reads of up to four grains on the same samples, held apart from the
// segments so that no write to the sums can change them.
template<std::size_t grains>
struct Reads
{
    explicit Reads (const Segment* s) noexcept
    {
        for (std::size_t grain = 0; grain < grains; ++grain)
        {
            window[grain] = s[grain].window;
            line[grain] = s[grain].line;
        }
    }

    const float* window[grains];
    const float* line[grains];
};

// Up to four grains added to as many sums as the lanes hold, from `at` on, each sum still
// taking them one after another in slot order.
template<typename Lanes, std::size_t grains>
MORVETTA_BUILT_INTO_CALLER void addProducts (float* __restrict sums, const Reads<grains>& reads, int at) noexcept
{
    auto sum = Lanes::loadUnaligned (sums + at);
    for (std::size_t grain = 0; grain < grains; ++grain)
        sum = Lanes::add (sum, Lanes::mul (Lanes::loadUnaligned (reads.window[grain] + at), Lanes::loadUnaligned (reads.line[grain] + at)));
    Lanes::storeUnaligned (sums + at, sum);
}

// The samples that fill no vector go in four lanes, where eight are too many, then the
// last three at most one by one.
template<typename Lanes, std::size_t grains>
MORVETTA_BUILT_INTO_CALLER void addAllProducts (float* sums, const Segment* s) noexcept
{
    using Quad = typename Lanes::Quad;
    const Reads<grains> reads (s);
    const int count = s->count;

    int at = 0;
    for (; at + Lanes::width <= count; at += Lanes::width)
        addProducts<Lanes> (sums, reads, at);
    if constexpr (Lanes::width > Quad::width)
        if (at + Quad::width <= count)
        {
            addProducts<Quad> (sums, reads, at);
            at += Quad::width;
        }
    for (int left = 1; left < Quad::width && at < count; ++left, ++at)
        addProducts<lanes::Single> (sums, reads, at);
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
void addRun (float* sums, const Segment* s, int run, VectorPath path) noexcept
{
    float* target = sums + s->offset;
    lanes::withLanes (path, [=] (auto lanes)
                      {
                          using Lanes = decltype (lanes);
                          if (run == 4)
                              addAllProducts<Lanes, 4> (target, s);
                          else if (run >= 2)
                              addAllProducts<Lanes, 2> (target, s);
                          else
                              addAllProducts<Lanes, 1> (target, s); });
}

void addSlotMajor (float* sums, const Segment* segments, int total, VectorPath path) noexcept
{
    for (int first = 0; first < total;)
    {
        const int run = sameRun (segments, first, total);
        addRun (sums, segments + first, run, path);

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
    moved = 0;
    furthestPosition = INT_MIN;
}

void GrainTapSet::startGrain (int window, int delay) noexcept
{
    const auto slot = static_cast<std::size_t> (nextSlot);
    windows[slot] = window;
    delays[slot] = delay;
    lastSlot = nextSlot;
    nextSlot = nextSlot + 1 == slotCount ? 0 : nextSlot + 1;

    if (window == freeSlot)
    {
        positions[slot] = 0;
        playing &= ~bitOf (slot);
    }
    else
    {
        positions[slot] = -moved;
        playing |= bitOf (slot);
    }
    // The grain this one replaced may have held the shortest delay, or been the furthest.
    findShortestDelayAndFurthest();
}

int GrainTapSet::getPosition (int slot) const noexcept
{
    const auto s = static_cast<std::size_t> (slot);
    return (playing & bitOf (s)) != 0 ? positions[s] + moved : positions[s];
}

void GrainTapSet::findShortestDelayAndFurthest() noexcept
{
    shortestPlayingDelay = INT_MAX;
    furthestPosition = INT_MIN;
    for (auto bits = playing; bits != 0; bits &= bits - 1)
    {
        const auto slot = lowestSlot (bits);
        shortestPlayingDelay = std::min (shortestPlayingDelay, delays[slot]);
        furthestPosition = std::max (furthestPosition, positions[slot]);
    }
}

void GrainTapSet::advance (int count, int grainLength) noexcept
{
    if (playing == 0)
        return;
    moved += count;
    if (furthestPosition + moved >= grainLength)
        endGrains (grainLength);
}

// Brings every position up to date, frees the slots of the grains that reached the length;
// only a grain that ends can change the shortest delay.
void GrainTapSet::endGrains (int grainLength) noexcept
{
    for (auto bits = playing; bits != 0; bits &= bits - 1)
    {
        const auto slot = lowestSlot (bits);
        positions[slot] = std::min (positions[slot] + moved, grainLength);
        if (positions[slot] == grainLength)
        {
            windows[slot] = freeSlot;
            playing &= ~bitOf (slot);
        }
    }
    moved = 0;
    findShortestDelayAndFurthest();
}

void GrainTapSet::addGrainsTo (float* sums, int ahead, int count, const GrainWindows& grainWindows, const float* line, int lineLength, int writeIndex, VectorPath path, const EngineSpeedups& speedups) const noexcept
{
    const int grainLength = grainWindows.getLength();
    // Locals, so that the loop keeps them in registers: its stores could otherwise alias
    // the windows' own fields and this set's, which would be read again for every grain.
    const float* const firstWindow = grainWindows.get (0);
    const auto windowLength = static_cast<std::size_t> (grainLength);
    const int from = moved + ahead;
    std::array<Segment, slotCount * 2> segments;
    Segment* next = segments.data();

    for (auto bits = playing; bits != 0; bits &= bits - 1)
    {
        const auto slot = lowestSlot (bits);
        const int position = positions[slot] + from;
        const int played = std::min (count, grainLength - position);
        // Ended before these samples.
        if (played <= 0)
            continue;
        const float* window = firstWindow + static_cast<std::size_t> (windows[slot]) * windowLength + position;

        // No grain reads ahead of its delay, so the read is never past the write index.
        int read = writeIndex + ahead - delays[slot];
        if (read < 0)
            read += lineLength;

        // A read that reaches the end of the line goes on from its start.
        const int beforeWrap = std::min (played, lineLength - read);
        *next++ = { 0, beforeWrap, window, line + read };
        if (beforeWrap < played)
            *next++ = { beforeWrap, played - beforeWrap, window + beforeWrap, line };
    }

    const auto total = static_cast<int> (next - segments.data());
    if (! speedups.slotMajorSums)
        return addSampleMajor (sums, count, segments.data(), total);
    addSlotMajor (sums, segments.data(), total, path);
}

int GrainTapSet::countPlaying() const noexcept
{
    return static_cast<int> (std::count_if (windows.begin(), windows.end(), [] (int w)
                                            { return w != freeSlot; }));
}

} // namespace morvetta
