#include "engine/FeedbackPath.h"

#include "engine/EngineConstants.h"

#include <cmath>
#include <emmintrin.h>

namespace morvetta
{

namespace
{
// One filter of each channel side by side in SIMD lanes 0 and 1: the framework's raw
// per-sample step, operation for operation, including its snap of |out| <= 1e-8 (and NaN)
// to zero. The snap is a rarely taken branch, off the recursion's critical path.
struct StereoBiquad
{
    StereoBiquad (const FeedbackFilter& left, const FeedbackFilter& right) noexcept
    {
        const auto* l = left.getCoefficientValues();
        const auto* r = right.getCoefficientValues();
        const auto stateL = left.getState();
        const auto stateR = right.getState();
        c0 = _mm_setr_ps (l[0], r[0], 0.0f, 0.0f);
        c1 = _mm_setr_ps (l[1], r[1], 0.0f, 0.0f);
        c2 = _mm_setr_ps (l[2], r[2], 0.0f, 0.0f);
        c3 = _mm_setr_ps (l[3], r[3], 0.0f, 0.0f);
        c4 = _mm_setr_ps (l[4], r[4], 0.0f, 0.0f);
        v1 = _mm_setr_ps (stateL.v1, stateR.v1, 0.0f, 0.0f);
        v2 = _mm_setr_ps (stateL.v2, stateR.v2, 0.0f, 0.0f);
    }

    __m128 process (__m128 in) noexcept
    {
        __m128 out = _mm_add_ps (_mm_mul_ps (c0, in), v1);
        const __m128 large = _mm_cmpgt_ps (_mm_and_ps (out, magnitudeMask()), _mm_set1_ps (1.0e-8f));
        if ((_mm_movemask_ps (large) & 3) != 3)
            out = _mm_and_ps (out, large);

        v1 = _mm_add_ps (_mm_sub_ps (_mm_mul_ps (c1, in), _mm_mul_ps (c3, out)), v2);
        v2 = _mm_sub_ps (_mm_mul_ps (c2, in), _mm_mul_ps (c4, out));
        return out;
    }

    void store (FeedbackFilter& left, FeedbackFilter& right) const noexcept
    {
        alignas (16) float first[4], second[4];
        _mm_store_ps (first, v1);
        _mm_store_ps (second, v2);
        left.setState ({ first[0], second[0] });
        right.setState ({ first[1], second[1] });
    }

    static __m128 magnitudeMask() noexcept { return _mm_castsi128_ps (_mm_set1_epi32 (0x7fffffff)); }

    __m128 c0, c1, c2, c3, c4, v1, v2;
};
} // namespace

FeedbackPath::FeedbackPath (const MorvettaParameters& parameterSet) noexcept
    : parameters (parameterSet)
{
}

void FeedbackPath::prepare (double rate) noexcept
{
    sampleRate = rate;
    // No parameter can take these values, so the next block computes all six filters.
    lowCutHz = 0;
    highCutHz = 0;
    equaliserHz = 100;
    equaliserCutDb = 1.0f;
    equaliserWidth = 1.0f;
    limiterL.prepare (rate);
    limiterR.prepare (rate);
}

void FeedbackPath::updateLimiters() noexcept
{
    for (auto* limiter : { &limiterL, &limiterR })
    {
        limiter->setRmsThreshold (parameters.rmsLimit->get());
        limiter->setPeakThreshold (parameters.peakLimit->get());
    }
}

void FeedbackPath::updateFilters() noexcept
{
    if (const int hz = parameters.lowCut->get(); hz != lowCutHz)
    {
        lowCutHz = hz;
        const auto coefficients = juce::IIRCoefficients::makeHighPass (sampleRate, limitedFrequency (hz, sampleRate));
        highPassL.setCoefficients (coefficients);
        highPassR.setCoefficients (coefficients);
    }

    if (const int hz = parameters.highCut->get(); hz != highCutHz)
    {
        highCutHz = hz;
        const auto coefficients = juce::IIRCoefficients::makeLowPass (sampleRate, limitedFrequency (hz, sampleRate));
        lowPassL.setCoefficients (coefficients);
        lowPassR.setCoefficients (coefficients);
    }

    const int hz = parameters.fbEqFreq->get();
    const float cutDb = parameters.fbEqCut->get();
    const float width = parameters.fbEqWidth->get();

    if (hz != equaliserHz || cutDb != equaliserCutDb || width != equaliserWidth)
    {
        equaliserHz = hz;
        equaliserCutDb = cutDb;
        equaliserWidth = width;
        const auto coefficients = juce::IIRCoefficients::makePeakFilter (sampleRate,
                                                                         limitedFrequency (hz, sampleRate),
                                                                         static_cast<double> (qForWidth (width)),
                                                                         juce::Decibels::decibelsToGain (cutDb));
        equaliserL.setCoefficients (coefficients);
        equaliserR.setCoefficients (coefficients);
    }
}

float FeedbackPath::qForWidth (float octaves) noexcept
{
    const auto e = static_cast<float> (std::pow (2.0, static_cast<double> (octaves)));
    return static_cast<float> (std::sqrt (static_cast<double> (e)) / static_cast<double> (e - 1.0f));
}

double FeedbackPath::limitedFrequency (int hz, double rate) noexcept
{
    return std::min (static_cast<double> (hz), rate * 0.49);
}

void FeedbackPath::filter (float* left, float* right, int count) noexcept
{
    StereoBiquad highPass (highPassL, highPassR);
    StereoBiquad lowPass (lowPassL, lowPassR);
    StereoBiquad equaliser (equaliserL, equaliserR);

    for (int i = 0; i < count; ++i)
    {
        const __m128 in = _mm_unpacklo_ps (_mm_load_ss (left + i), _mm_load_ss (right + i));
        const __m128 out = equaliser.process (lowPass.process (highPass.process (in)));
        _mm_store_ss (left + i, out);
        _mm_store_ss (right + i, _mm_shuffle_ps (out, out, _MM_SHUFFLE (1, 1, 1, 1)));
    }

    highPass.store (highPassL, highPassR);
    lowPass.store (lowPassL, lowPassR);
    equaliser.store (equaliserL, equaliserR);
}

void FeedbackPath::applyLimiters (float* left, float* right, const LimiterLanes& lanes, int count, LimiterActivity& activity) noexcept
{
    ActivityPeak rms (activity.rmsLimitActivity);
    ActivityPeak peak (activity.peakLimitActivity);

    for (int i = 0; i < count; ++i)
    {
        const auto* rmsActivity = lanes.rmsActivityAt (i).lane;
        const auto* peakActivity = lanes.peakActivityAt (i).lane;
        rms.raise (std::max (rmsActivity[LimiterLanes::feedbackLeft], rmsActivity[LimiterLanes::feedbackRight]));
        peak.raise (std::max (peakActivity[LimiterLanes::feedbackLeft], peakActivity[LimiterLanes::feedbackRight]));

        const auto* gain = lanes.gainAt (i).lane;
        left[i] *= gain[LimiterLanes::feedbackLeft];
        right[i] *= gain[LimiterLanes::feedbackRight];
    }
}

void FeedbackPath::writeLines (const float* wetL, const float* wetR, const float* inL, const float* inR, float* lineL, float* lineR, int count) noexcept
{
    auto gains = followed;
    // Read on every sample, through pointers held in registers.
    const auto& amount = *parameters.amount;
    const auto& density = *parameters.density;
    const auto& xTalk = *parameters.xTalk;

    for (int i = 0; i < count; ++i)
    {
        gains.follow (amount.get(), density.get(), xTalk.get());
        const float scaledL = gains.feedbackGain * wetL[i];
        const float scaledR = gains.feedbackGain * wetR[i];
        lineL[i] = scaledL * gains.crosstalk.same + inL[i] - scaledR * gains.crosstalk.cross;
        lineR[i] = scaledR * gains.crosstalk.same + inR[i] - scaledL * gains.crosstalk.cross;
    }

    followed = gains;
}

void FeedbackPath::FollowedGains::follow (float newAmount, float newDensity, float newXTalk) noexcept
{
    if (newAmount != amount || newDensity != density)
    {
        amount = newAmount;
        density = newDensity;
        feedbackGain = feedbackGainFor (amount, density);
    }

    if (newXTalk != xTalk)
    {
        xTalk = newXTalk;
        crosstalk = crosstalkFor (xTalk);
    }
}

bool FeedbackPath::resetIfNotFinite() noexcept
{
    bool reset = false;
    for (auto* filter : { &highPassL, &lowPassL, &highPassR, &lowPassR, &equaliserL, &equaliserR })
        reset = filter->resetIfNotFinite() || reset;

    reset = limiterL.resetIfNotFinite() || reset;
    return limiterR.resetIfNotFinite() || reset;
}

FeedbackPath::Crosstalk FeedbackPath::crosstalkFor (float xTalk) noexcept
{
    const float x = xTalk / 100.0f;
    return { static_cast<float> (std::sin (static_cast<double> (x * EngineConstants::halfPi))),
             static_cast<float> (std::sin (static_cast<double> ((1.0f - x) * EngineConstants::halfPi))) };
}

} // namespace morvetta
