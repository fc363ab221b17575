#pragma once

#include "engine/FeedbackFilter.h"
#include "engine/LimiterActivity.h"
#include "engine/RmsPeakLimiter.h"
#include "processor/MorvettaParameters.h"

namespace morvetta
{

// Shapes the grain sums into the wet signals (low cut, high cut, peak-cut equaliser and
// limiter per channel) and forms what the wet signals feed back into the delay lines.
class FeedbackPath
{
public:
    struct Stereo
    {
        float left;
        float right;
    };

    explicit FeedbackPath (const MorvettaParameters& parameters) noexcept;

    // Forgets the remembered settings so that the next block computes every filter.
    void prepare (double sampleRate) noexcept;

    void updateLimiters() noexcept;
    void updateFilters() noexcept;

    Stereo process (float sumL, float sumR, LimiterActivity& activity) noexcept
    {
        const float eqL = equaliserL.processSample (lowPassL.processSample (highPassL.processSample (sumL)));
        const float eqR = equaliserR.processSample (lowPassR.processSample (highPassR.processSample (sumR)));

        limiterL.process (eqL);
        limiterR.process (eqR);

        raise (activity.rmsLimitActivity, std::max (limiterL.getRmsActivity(), limiterR.getRmsActivity()));
        raise (activity.peakLimitActivity, std::max (limiterL.getPeakActivity(), limiterR.getPeakActivity()));

        return { eqL * limiterL.getAppliedGain(), eqR * limiterR.getAppliedGain() };
    }

    // What each delay line receives: its dry input plus its own side's scaled wet signal,
    // minus the crossed share of the other side.
    Stereo lineInputs (Stereo wet, float inL, float inR) noexcept
    {
        const float gain = feedbackGain();
        updateCrosstalk (parameters.xTalk->get());
        const float scaledL = gain * wet.left;
        const float scaledR = gain * wet.right;
        return { scaledL * sameGain + inL - scaledR * crossGain, scaledR * sameGain + inR - scaledL * crossGain };
    }

    // Not clamped: above density 1 it can turn negative and invert the loop.
    float feedbackGain() const noexcept
    {
        float gain = parameters.amount->get() / 10.0f;
        if (const float density = parameters.density->get(); density > 1.0f)
            gain += (density - 1.0f) * -0.25f;
        return gain;
    }

    static void raise (std::atomic<float>& level, float activity) noexcept
    {
        level.store (std::max (level.load (std::memory_order_relaxed), activity), std::memory_order_relaxed);
    }

    // The peak-cut Q for a width in octaves.
    static float qForWidth (float octaves) noexcept;
    // Corner frequencies are held just below half the sample rate, where the filter
    // formulas stay stable.
    static double limitedFrequency (int hz, double sampleRate) noexcept;

    const RmsPeakLimiter& getLimiterL() const noexcept { return limiterL; }
    const RmsPeakLimiter& getLimiterR() const noexcept { return limiterR; }

private:
    void updateCrosstalk (float xTalk) noexcept;

    const MorvettaParameters& parameters;
    double sampleRate = 0.0;

    int lowCutHz = 0;
    int highCutHz = 0;
    int equaliserHz = 100;
    float equaliserCutDb = 1.0f;
    float equaliserWidth = 1.0f;

    FeedbackFilter highPassL, lowPassL, highPassR, lowPassR, equaliserL, equaliserR;
    RmsPeakLimiter limiterL { 100.0, 1.0 };
    RmsPeakLimiter limiterR { 100.0, 1.0 };

    // The crosstalk sines are taken again only when xTalk moves.
    float crosstalkFor = -1.0f;
    float crossGain = 0.0f;
    float sameGain = 1.0f;
};

} // namespace morvetta
