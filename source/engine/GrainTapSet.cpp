#include "engine/GrainTapSet.h"

#include "engine/GrainWindows.h"

#include <algorithm>

namespace morvetta
{

namespace
{
// Element-wise, so the compiler vectorises it without changing any rounding.
void addProducts (float* __restrict sums, const float* __restrict window, const float* __restrict line, int count) noexcept
{
    for (int i = 0; i < count; ++i)
        sums[i] += window[i] * line[i];
}
} // namespace

void GrainTapSet::clear() noexcept
{
    windows.fill (freeSlot);
    positions.fill (0);
    delays.fill (0);
    nextSlot = 0;
    lastSlot = -1;
}

void GrainTapSet::startGrain (int window, int delay) noexcept
{
    const auto slot = static_cast<std::size_t> (nextSlot);
    windows[slot] = window;
    positions[slot] = 0;
    delays[slot] = delay;
    lastSlot = nextSlot;
    nextSlot = nextSlot + 1 == slotCount ? 0 : nextSlot + 1;
}

int GrainTapSet::shortestDelay (int noneValue) const noexcept
{
    int shortest = noneValue;

    for (std::size_t slot = 0; slot < slotCount; ++slot)
        if (windows[slot] != freeSlot)
            shortest = std::min (shortest, delays[slot]);

    return shortest;
}

void GrainTapSet::addGrainsTo (float* sums, int count, const GrainWindows& grainWindows, const float* line, int lineLength, int writeIndex) noexcept
{
    const int grainLength = grainWindows.getLength();

    for (std::size_t slot = 0; slot < slotCount; ++slot)
    {
        if (windows[slot] == freeSlot)
            continue;

        const int played = std::min (count, grainLength - positions[slot]);
        const float* window = grainWindows.get (windows[slot]) + positions[slot];

        int read = writeIndex - delays[slot];
        if (read < 0)
            read += lineLength;

        const int beforeWrap = std::min (played, lineLength - read);
        addProducts (sums, window, line + read, beforeWrap);
        addProducts (sums + beforeWrap, window + beforeWrap, line, played - beforeWrap);

        positions[slot] += played;
        if (positions[slot] >= grainLength)
            windows[slot] = freeSlot;
    }
}

int GrainTapSet::countPlaying() const noexcept
{
    return static_cast<int> (std::count_if (windows.begin(), windows.end(), [] (int w)
                                            { return w != freeSlot; }));
}

} // namespace morvetta
