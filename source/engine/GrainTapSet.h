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

    // Adds, for each of the next `count` samples, every playing grain's product to
    // sums[i], slot by slot in slot order, and advances the grains. Each slot's run over
    // the whole stretch at a time, or each sample over all slots, give the same bits.
    void addGrainsTo (float* sums, int count, const GrainWindows& windows, const float* line, int lineLength, int writeIndex, VectorPath path, const EngineSpeedups& speedups) noexcept;

    int getWindow (int slot) const noexcept { return windows[static_cast<std::size_t> (slot)]; }
    int getPosition (int slot) const noexcept { return positions[static_cast<std::size_t> (slot)]; }
    int getDelay (int slot) const noexcept { return delays[static_cast<std::size_t> (slot)]; }
    int getLastSlot() const noexcept { return lastSlot; }
    int countPlaying() const noexcept;

private:
    void findShortestDelay() noexcept;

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
};

} // namespace morvetta
