#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace morvetta
{

// juce::IIRFilter with its raw per-sample step inlined into the engine loop. The arithmetic
// is the framework's own, step for step, including its snapping of tiny outputs to zero.
class FeedbackFilter : public juce::IIRFilter
{
public:
    float processSample (float in) noexcept
    {
        const auto* c = coefficients.coefficients;
        auto out = c[0] * in + v1;

        if (! (out < -1.0e-8f || out > 1.0e-8f))
            out = 0.0f;

        v1 = c[1] * in - c[3] * out + v2;
        v2 = c[2] * in - c[4] * out;
        return out;
    }
};

} // namespace morvetta
