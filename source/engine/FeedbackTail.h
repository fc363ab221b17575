#pragma once

#include "engine/EngineInputs.h"

namespace morvetta
{

// How long the echoes of a full-scale input take to fall below -90 dBFS once the input
// ends, worked out from the settings alone, so that asking costs the audio thread nothing.
class FeedbackTail
{
public:
    // Infinite where the loop may sustain itself, and while frozen. The tempo is the one a
    // synced Fix Delay follows.
    static double seconds (const EngineInputs& parameters, double sampleRate, double tempo);

    // The largest power gain of one trip round the loop, over frequency: grain overlap as
    // far as the grains' delays let them add in phase, feedback gain, crosstalk as far as
    // the two lines' delays are alike, and the loop's filters. The limiters only ever lower it.
    static double tripPowerGain (const EngineInputs& parameters, double sampleRate);

    // The rate in nepers a second at which the loop's power falls, for trips of a power
    // gain below 1 whose lengths spread evenly from shortest to longest seconds: the rate
    // at which the trips of every length together just hold the power.
    static double decayRate (double powerGain, double shortest, double longest);

    // Longer tails are reported as infinite, and so is any tail that 32-bit samples cannot
    // count at the rate (VST 2 and VST3 count it so: 2^31 samples last 23 minutes at
    // 1.536 MHz).
    static constexpr double longestFinite = 3600.0;
    static constexpr double mostSamples = 2147483647.0;
};

} // namespace morvetta
