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

    // The largest gain of one trip round the loop, over frequency: grain overlap, feedback
    // gain, crosstalk and the loop's filters. The limiters only ever lower it.
    static double loopGain (const EngineInputs& parameters, double sampleRate);

    // Longer tails are reported as infinite, and so is any tail that 32-bit samples cannot
    // count at the rate (VST 2 and VST3 count it so: 2^31 samples last 23 minutes at
    // 1.536 MHz).
    static constexpr double longestFinite = 3600.0;
    static constexpr double mostSamples = 2147483647.0;
};

} // namespace morvetta
