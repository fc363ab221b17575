#include "engine/FeedbackPath.h"

#include "engine/EngineConstants.h"
#include "engine/FloatLanes.h"

#include <cmath>

namespace morvetta
{

namespace
{
// One filter of each channel side by side in lanes 0 and 1: the framework's raw per-sample
// step, operation for operation, including the snap of |out| <= 1e-8 (and NaN) to zero
// where the framework snaps. The snap is a rarely taken branch, off the recursion's
// critical path.
template<typename Lanes>
struct StereoBiquad
{
    using Vector = typename Lanes::Vector;

    StereoBiquad (const FeedbackFilter& left, const FeedbackFilter& right) noexcept
        : c0 (coefficient (left, right, 0))
        , c1 (coefficient (left, right, 1))
        , c2 (coefficient (left, right, 2))
        , c3 (coefficient (left, right, 3))
        , c4 (coefficient (left, right, 4))
        , v1 (Lanes::pair (left.getState().v1, right.getState().v1))
        , v2 (Lanes::pair (left.getState().v2, right.getState().v2))
    {
    }

    static Vector coefficient (const FeedbackFilter& left, const FeedbackFilter& right, int index) noexcept
    {
        return Lanes::pair (left.getCoefficientValues()[index], right.getCoefficientValues()[index]);
    }

    Vector process (Vector in) noexcept
    {
        Vector out = Lanes::add (Lanes::mul (c0, in), v1);
        if constexpr (FeedbackFilter::snapsTinyOutputs)
        {
            const auto large = Lanes::greater (Lanes::abs (out), Lanes::broadcast (1.0e-8f));
            if (! Lanes::firstTwoSet (large))
                out = Lanes::keep (large, out);
        }

        v1 = Lanes::add (Lanes::sub (Lanes::mul (c1, in), Lanes::mul (c3, out)), v2);
        v2 = Lanes::sub (Lanes::mul (c2, in), Lanes::mul (c4, out));
        return out;
    }

    void store (FeedbackFilter& left, FeedbackFilter& right) const noexcept
    {
        left.setState ({ Lanes::first (v1), Lanes::first (v2) });
        right.setState ({ Lanes::second (v1), Lanes::second (v2) });
    }

    Vector c0, c1, c2, c3, c4, v1, v2;
};
} // namespace

FeedbackPath::FeedbackPath (const EngineInputs& engineInputs) noexcept
    : inputs (engineInputs)
{
}

void FeedbackPath::prepare (double rate) noexcept
{
    sampleRate = rate;
    // The next block computes all six filters: low cut and high cut never reach 0 Hz, and
    // although 100 Hz (the lowest fbEqFreq) and 1 octave can be set, a cut of +1 dB cannot.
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
        limiter->setRmsThreshold (inputs.rmsLimit.get());
        limiter->setPeakThreshold (inputs.peakLimit.get());
    }
}

void FeedbackPath::updateFilters() noexcept
{
    if (const int hz = inputs.lowCut.get(); hz != lowCutHz)
    {
        lowCutHz = hz;
        const auto coefficients = juce::IIRCoefficients::makeHighPass (sampleRate, limitedFrequency (hz, sampleRate));
        highPassL.setCoefficients (coefficients);
        highPassR.setCoefficients (coefficients);
    }

    if (const int hz = inputs.highCut.get(); hz != highCutHz)
    {
        highCutHz = hz;
        const auto coefficients = juce::IIRCoefficients::makeLowPass (sampleRate, limitedFrequency (hz, sampleRate));
        lowPassL.setCoefficients (coefficients);
        lowPassR.setCoefficients (coefficients);
    }

    const int hz = inputs.fbEqFreq.get();
    const float cutDb = inputs.fbEqCut.get();
    const float width = inputs.fbEqWidth.get();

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

void FeedbackPath::filter (float* left, float* right, int count, VectorPath path) noexcept
{
    lanes::withLanes (path, [&] (auto lanes)
                      {
                          using Lanes = decltype (lanes);
                          StereoBiquad<Lanes> highPass (highPassL, highPassR);
                          StereoBiquad<Lanes> lowPass (lowPassL, lowPassR);
                          StereoBiquad<Lanes> equaliser (equaliserL, equaliserR);

                          for (int i = 0; i < count; ++i)
                          {
                              const auto out = equaliser.process (lowPass.process (highPass.process (Lanes::pair (left[i], right[i]))));
                              left[i] = Lanes::first (out);
                              right[i] = Lanes::second (out);
                          }

                          highPass.store (highPassL, highPassR);
                          lowPass.store (lowPassL, lowPassR);
                          equaliser.store (equaliserL, equaliserR); });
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
    const auto amount = inputs.amount;
    const auto density = inputs.density;
    const auto xTalk = inputs.xTalk;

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
