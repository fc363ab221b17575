#pragma once

#include "engine/EngineSpeedups.h"
#include "engine/VectorPath.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>

namespace morvetta
{

class GrainWindows;

// The 64 grain slots of one channel: which window each grain plays, how far it has
// played and the delay it reads at. A slot with window -1 is free.
class GrainTapSet
{
public:
    static constexpr int slotCount = 64;
    static constexpr int freeSlot = -1;

    GrainTapSet() noexcept { windows.fill (freeSlot); }

    void clear() noexcept;

    // Starts a grain in the next slot of the ring, ending whatever still played there.
    void startGrain (int window, int delay) noexcept;

    // The delay of the most recent grain, or -1 when none started since clear().
    int previousDelay() const noexcept { return lastSlot >= 0 ? delays[static_cast<std::size_t> (lastSlot)] : -1; }

    // The smallest delay among playing grains; no grain reads a sample written within
    // that many samples, so a stretch that short can be summed before it is written.
    int shortestDelay (int noneValue) const noexcept { return std::min (noneValue, shortestPlayingDelay); }

    // Adds, for each of the `count` samples that lie `ahead` to `ahead + count` samples
    // past the grains' place (where the line is written at `writeIndex`), every playing
    // grain's product to sums[i], slot by slot in slot order; a grain that ends on the way
    // adds nothing after its end. The grains do not move on: advance() moves them. Each
    // slot's run over all the samples at a time, or each sample over all slots, give the
    // same bits.
    void addGrainsTo (float* sums, int ahead, int count, const GrainWindows& windows, const float* line, int lineLength, int writeIndex, VectorPath path, const EngineSpeedups& speedups) const noexcept;

    // Moves every playing grain on by `count` samples, ending those that reach the length.
    void advance (int count, int grainLength) noexcept;

    int getWindow (int slot) const noexcept { return windows[static_cast<std::size_t> (slot)]; }
    int getPosition (int slot) const noexcept;
    int getDelay (int slot) const noexcept { return delays[static_cast<std::size_t> (slot)]; }
    int getLastSlot() const noexcept { return lastSlot; }
    int countPlaying() const noexcept;

private:
    void endGrains (int grainLength) noexcept;
    void findShortestDelayAndFurthest() noexcept;

    std::array<int, slotCount> windows;
    std::array<int, slotCount> positions {};
    std::array<int, slotCount> delays {};
    int nextSlot = 0;
    int lastSlot = -1;
    // Bit n set while slot n plays: a stretch visits only the few playing slots, lowest
    // first, so that the sums still take them in slot order.
    std::uint64_t playing = 0;
    // Kept as grains start and end, since every stretch asks for it.
    int shortestPlayingDelay = INT_MAX;
    // A playing grain is at positions[slot] + moved: moving the grains on costs one
    // addition, and the positions are brought up to date only when a grain ends, which the
    // furthest stored position foretells, as all grains are equally long.
    int moved = 0;
    int furthestPosition = INT_MIN;
};

} // namespace morvetta
