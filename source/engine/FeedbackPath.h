#pragma once

#include "engine/EngineInputs.h"
#include "engine/FeedbackFilter.h"
#include "engine/FeedbackFilterSettings.h"
#include "engine/LimiterActivity.h"
#include "engine/LimiterLanes.h"
#include "engine/ModulationAllpass.h"
#include "engine/RmsPeakLimiter.h"
#include "engine/VectorPath.h"

namespace morvetta
{

// Shapes the grain sums into the wet signals (low cut, high cut, peak-cut equaliser and
// limiter per channel) and forms what the wet signals feed back into the delay lines.
class FeedbackPath
{
public:
    explicit FeedbackPath (const EngineInputs& inputs) noexcept;

    // Forgets the remembered settings so that the next block computes every filter.
    void prepare (double sampleRate) noexcept;

    void updateLimiters() noexcept;
    void updateFilters() noexcept;

    // A stretch of grain sums through low cut, high cut and equaliser, in place: both
    // channels side by side in lanes, or one after the other.
    void filter (float* left, float* right, int count, VectorPath path) noexcept;

    // The same filtering, after the modulation all-pass when one is given (already
    // following the stretch's time), with the limiters run on the filtered sums and on the
    // sidechain detector in the same pass; their work is left in the lanes, as
    // LimiterLanes::process leaves it.
    void filterAndLimit (float* left, float* right, const float* side, ModulationAllpass* allpass, RmsPeakLimiter& sidechain, LimiterLanes& lanes, int count, VectorPath path) noexcept;

    // The filtered signals times their limiters' gains become the wet signals, in place;
    // the activity levels rise with the limiters' work.
    void applyLimiters (float* left, float* right, const LimiterLanes& lanes, int count, LimiterActivity& activity) noexcept;

    // Writes each line's dry input plus its own side's scaled wet signal, minus the crossed
    // share of the other side. Vectorised, the settings are first read for every sample,
    // and the stretch is written in vectors if none moved.
    void writeLines (const float* wetL, const float* wetR, const float* inL, const float* inR, float* lineL, float* lineR, int count, bool vectorised) noexcept;

    // Not clamped: above density 1 it can turn negative and invert the loop.
    static float feedbackGainFor (float amount, float density) noexcept
    {
        float gain = amount / 10.0f;
        if (density > 1.0f)
            gain += (density - 1.0f) * -0.25f;
        return gain;
    }

    struct Crosstalk
    {
        float cross;
        float same;
    };
    static Crosstalk crosstalkFor (float xTalk) noexcept;

    // Each filter and limiter whose state is no longer finite starts from rest; true if any had to.
    bool resetIfNotFinite() noexcept;

    RmsPeakLimiter& getLimiterL() noexcept { return limiterL; }
    RmsPeakLimiter& getLimiterR() noexcept { return limiterR; }

private:
    // Both channels' three filters side by side in lanes, run in the order that the grain
    // sums meet them.
    template<typename Lanes>
    struct StereoFilters;

    static void setBoth (FeedbackFilter& left, FeedbackFilter& right, const juce::IIRCoefficients& coefficients) noexcept;

    template<typename Lanes, bool modulated>
    MORVETTA_BUILT_INTO_CALLER void filterAndLimitWith (float* left, float* right, const float* side, ModulationAllpass* allpass, RmsPeakLimiter& sidechain, LimiterLanes& lanes, int count) noexcept;

    const EngineInputs& inputs;
    double sampleRate = 0.0;

    // Settings that no control gives, so that the next block computes all six filters: low
    // cut and high cut never reach 0 Hz, and although 100 Hz (the lowest fbEqFreq) and
    // 1 octave can be set, a cut of +1 dB cannot.
    static constexpr FeedbackFilterSettings unsetFilters { 0, 0, 100, 1.0f, 1.0f };
    FeedbackFilterSettings followedFilters = unsetFilters;

    FeedbackFilter highPassL, lowPassL, highPassR, lowPassR, equaliserL, equaliserR;
    RmsPeakLimiter limiterL { 100.0, 1.0 };
    RmsPeakLimiter limiterR { 100.0, 1.0 };

    // The feedback gain and the crosstalk sines are formed again only when their
    // settings move.
    struct FollowedGains
    {
        float amount = -1.0f;
        float density = -1.0f;
        float xTalk = -1.0f;
        float feedbackGain = 0.0f;
        Crosstalk crosstalk { 0.0f, 1.0f };

        void follow (float newAmount, float newDensity, float newXTalk) noexcept;
    };

    FollowedGains followed;
};

} // namespace morvetta
