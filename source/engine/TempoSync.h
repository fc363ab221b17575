#pragma once

#include "engine/EngineInputs.h"

namespace morvetta
{

// The Fix Delay that follows the host's tempo: fixSync's note length in milliseconds at a
// tempo, held to the Fix Delay's own range, or preDelay while fixSync is Off.
class TempoSync
{
public:
    static constexpr int off = 0;

    // Before the host has given a usable tempo.
    static constexpr double defaultTempo = 120.0;
    static constexpr double lowestTempo = 20.0;
    static constexpr double highestTempo = 999.0;

    // Hosts without a tempo of their own send 0, and a broken one anything at all.
    static bool isUsableTempo (double bpm) noexcept { return bpm >= lowestTempo && bpm <= highestTempo; }

    // The note of fixSync's index `division` (1 to 12) at `bpm`, limited to 1..700 ms.
    static float noteMs (int division, double bpm) noexcept;

    // The Fix Delay that grains start with.
    static float fixDelayMs (const EngineInputs& inputs, double bpm) noexcept
    {
        const int division = inputs.fixSync.get();
        return division == off ? inputs.preDelay.get() : noteMs (division, bpm);
    }
};

} // namespace morvetta
