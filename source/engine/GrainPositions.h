#pragma once

#include <juce_core/juce_core.h>

namespace morvetta
{

// The five rules that place a new grain between the fixed and the fixed-plus-variable delay.
class GrainPositions
{
public:
    enum Algorithm
    {
        cleanRandom = 0,
        smoothRandom = 1,
        marchingRandom = 2,
        flangoid = 3,
        phasoid = 4
    };

    enum class TapSide
    {
        left,
        right
    };

    static constexpr int noDelay = -1;

    static bool alternates (int algorithm) noexcept { return algorithm == smoothRandom || algorithm == phasoid; }
    static bool modulates (int algorithm) noexcept { return algorithm == smoothRandom || algorithm == marchingRandom || algorithm == phasoid; }
    // Each grain's delay drawn afresh over the whole variable delay, unlike the marching and
    // swept delays, which neighbouring grains share nearly alike.
    static bool spreadsAtRandom (int algorithm) noexcept { return algorithm == cleanRandom || algorithm == smoothRandom; }

    // Where a swept delay stands at a time in seconds: the delay is the fixed delay plus
    // (sin (phase) + 1) / 2 of the variable delay.
    static double sweepPhase (int algorithm, TapSide side, double time) noexcept;

    void prepare (double sampleRate) noexcept;

    // Milliseconds to whole samples; the (fs - 1) factor keeps the longest delay inside the line.
    int samples (float ms) const noexcept;

    struct GrainStart
    {
        int algorithm;
        float fixedMs;
        float variableMs;
        int previousDelay; // -1 before the set's first grain
        double time;
    };

    // The new grain's delay in samples, or noDelay for an algorithm outside the list.
    int delayFor (TapSide side, const GrainStart& start, juce::Random& random) const noexcept;

private:
    int marchingDelay (const GrainStart& start, juce::Random& random) const noexcept;
    int sweptDelay (TapSide side, const GrainStart& start) const noexcept;

    double sampleRate = 0.0;
};

} // namespace morvetta
