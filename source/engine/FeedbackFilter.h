#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>

namespace morvetta
{

// juce::IIRFilter whose coefficients and state the engine reads and writes directly, so
// that it can run the framework's per-sample step on both channels at once.
class FeedbackFilter : public juce::IIRFilter
{
public:
    // The framework's per-sample step snaps outputs of magnitude 1e-8 or less (and NaN) to
    // zero; the build makes it do so on every processor (cmake/JuceAppConfig.h).
    static constexpr bool snapsTinyOutputs = true;

    const float* getCoefficientValues() const noexcept
    {
        return coefficients.coefficients;
    }

    struct State
    {
        float v1;
        float v2;
    };

    State getState() const noexcept { return { v1, v2 }; }
    void setState (State state) noexcept
    {
        v1 = state.v1;
        v2 = state.v2;
    }

    // Starts from rest if the state is no longer finite; true if it had to. The snap of
    // the output hides a NaN input from what follows, but not from the state.
    bool resetIfNotFinite() noexcept
    {
        if (std::isfinite (v1) && std::isfinite (v2))
            return false;

        reset();
        return true;
    }
};

} // namespace morvetta
