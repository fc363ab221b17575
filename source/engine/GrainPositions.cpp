/*
 * Turns a grain's start settings into a delay in whole samples: delayFor picks the rule by
 * algorithm, and each rule scales its milliseconds through samples. The random and marching rules
 * take one draw from the caller's generator, the swept ones none. Only the sample rate is kept
 * here, so prepare must come first.
 */
#include "engine/GrainPositions.h"

#include "engine/EngineConstants.h"

#include <cmath>

namespace morvetta
{

void GrainPositions::prepare (double rate) noexcept
{
    sampleRate = rate;
}

int GrainPositions::samples (float ms) const noexcept
{
    // The cast drops the fraction: at 48000 Hz, 1000 ms gives 47999.
    return static_cast<int> (static_cast<double> (ms / 1000.0f) * (sampleRate - 1.0));
}

int GrainPositions::delayFor (TapSide side, const GrainStart& start, juce::Random& random) const noexcept
{
    switch (start.algorithm)
    {
        case cleanRandom:
        case smoothRandom:
        {
            const float u = random.nextFloat();
            return samples (u * start.variableMs + start.fixedMs);
        }
        case marchingRandom:
            return marchingDelay (start, random);
        case flangoid:
        case phasoid:
            return sweptDelay (side, start);
        default:
            return noDelay;
    }
}

int GrainPositions::marchingDelay (const GrainStart& start, juce::Random& random) const noexcept
{
    const float u = random.nextFloat();
    const int previous = start.previousDelay >= 0 ? start.previousDelay : samples (start.fixedMs);
    int delay = previous + samples (u * start.fixedMs);
    const int wrap = samples (start.fixedMs + start.variableMs);

    // Taken off once, not as a remainder: with 10 ms fixed and 20 ms variable, 25 ms plus a step
    // of 8 ms becomes 3 ms.
    if (delay > wrap)
        delay -= wrap;

    return delay;
}

double GrainPositions::sweepPhase (int algorithm, TapSide side, double time) noexcept
{
    const double pi = static_cast<double> (EngineConstants::pi);
    const double halfPi = static_cast<double> (EngineConstants::halfPi);

    // The phasoid sides stay half a cycle apart: at 1 s the right is at its longest delay, the
    // left at its shortest. The flangoid right side sweeps twice as fast as the left, in 2 s
    // instead of 4 s.
    if (side == TapSide::right)
        return algorithm == flangoid ? time * pi : time * halfPi;
    return pi + time * halfPi;
}

int GrainPositions::sweptDelay (TapSide side, const GrainStart& start) const noexcept
{
    const double phase = sweepPhase (start.algorithm, side, start.time);
    const auto u = static_cast<float> ((std::sin (phase) + 1.0) * 0.5);
    return samples (u * start.variableMs + start.fixedMs);
}

} // namespace morvetta
