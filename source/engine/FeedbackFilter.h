#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>

namespace morvetta
{

// juce::IIRFilter with its raw per-sample step inlined into the engine loop. The arithmetic
// is the framework's own, step for step, including its snapping of tiny outputs to zero.
class FeedbackFilter : public juce::IIRFilter
{
public:
    // Coefficients and state copied out for a run of samples, so they stay in registers.
    struct Step
    {
        float c0, c1, c2, c3, c4, v1, v2;

        float process (float in) noexcept
        {
            // The framework's snap of |out| <= 1e-8 (and NaN) to zero, as a select rather
            // than a branch on the signal's sign.
            auto out = c0 * in + v1;
            out = std::abs (out) > 1.0e-8f ? out : 0.0f;

            v1 = c1 * in - c3 * out + v2;
            v2 = c2 * in - c4 * out;
            return out;
        }
    };

    Step begin() const noexcept
    {
        const auto* c = coefficients.coefficients;
        return { c[0], c[1], c[2], c[3], c[4], v1, v2 };
    }

    void end (const Step& step) noexcept
    {
        v1 = step.v1;
        v2 = step.v2;
    }
};

} // namespace morvetta
