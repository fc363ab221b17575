#pragma once

#include <array>

namespace morvetta
{

// The engine's speed-ups, each of which can be switched off on its own so that a benchmark
// shows what it earns. Every combination gives the same bits; the instruction path (see
// VectorPath) is chosen apart from these.
struct EngineSpeedups
{
    // Many samples per step between grain starts; off: one sample at a time.
    bool stretches = true;
    // Grain sums formed past the stretch, on into the next blocks, as far as no grain starts
    // and every read is final; off: each stretch forms its own.
    bool sumsAhead = true;
    // Each grain's run added over the whole stretch; off: each sample visits the slots in turn.
    bool slotMajorSums = true;
    // The all-pass, the filters and the limiters' recursions in one loop, with the limiters'
    // other divisions taken across the stretch; off: one pass per stage (each in lanes).
    bool fusedFeedback = true;
    // Line writes and the output mix in vectors over a stretch whose settings were read
    // unchanged on every sample; off: sample by sample.
    bool vectorWrites = true;
    // The grain windows of a rate shared by all engines in the process (from the next
    // prepare on); off: each engine computes its own.
    bool sharedWindows = true;

    struct Switch
    {
        const char* name;
        bool EngineSpeedups::*flag;
    };

    static constexpr std::array<Switch, 6> switches { { { "stretches", &EngineSpeedups::stretches },
                                                        { "sumsAhead", &EngineSpeedups::sumsAhead },
                                                        { "slotMajorSums", &EngineSpeedups::slotMajorSums },
                                                        { "fusedFeedback", &EngineSpeedups::fusedFeedback },
                                                        { "vectorWrites", &EngineSpeedups::vectorWrites },
                                                        { "sharedWindows", &EngineSpeedups::sharedWindows } } };
};

} // namespace morvetta
