#include "engine/FeedbackPath.h"

#include "engine/EngineConstants.h"

#include <cmath>

namespace morvetta
{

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

void FeedbackPath::process (float* left, float* right, int count, LimiterActivity& activity) noexcept
{
    filter (left, right, count);
    limit (left, right, count, activity);
}

// Filters and limiters run as separate passes over the stretch: short loops with their
// state in registers let the processor overlap many samples of the long division chains.
void FeedbackPath::filter (float* left, float* right, int count) noexcept
{
    auto hpL = highPassL.begin(), lpL = lowPassL.begin(), eqL = equaliserL.begin();
    auto hpR = highPassR.begin(), lpR = lowPassR.begin(), eqR = equaliserR.begin();

    for (int i = 0; i < count; ++i)
    {
        left[i] = eqL.process (lpL.process (hpL.process (left[i])));
        right[i] = eqR.process (lpR.process (hpR.process (right[i])));
    }

    highPassL.end (hpL);
    lowPassL.end (lpL);
    equaliserL.end (eqL);
    highPassR.end (hpR);
    lowPassR.end (lpR);
    equaliserR.end (eqR);
}

void FeedbackPath::limit (float* left, float* right, int count, LimiterActivity& activity) noexcept
{
    auto limitL = limiterL;
    auto limitR = limiterR;
    ActivityPeak rms (activity.rmsLimitActivity);
    ActivityPeak peak (activity.peakLimitActivity);

    for (int i = 0; i < count; ++i)
    {
        limitL.process (left[i]);
        limitR.process (right[i]);
        rms.raise (std::max (limitL.getRmsActivity(), limitR.getRmsActivity()));
        peak.raise (std::max (limitL.getPeakActivity(), limitR.getPeakActivity()));
        left[i] *= limitL.getAppliedGain();
        right[i] *= limitR.getAppliedGain();
    }

    limiterL = limitL;
    limiterR = limitR;
}

void FeedbackPath::writeLines (const float* wetL, const float* wetR, const float* inL, const float* inR, float* lineL, float* lineR, int count) noexcept
{
    for (int i = 0; i < count; ++i)
    {
        const float gain = feedbackGain();
        updateCrosstalk (parameters.xTalk->get());
        const float scaledL = gain * wetL[i];
        const float scaledR = gain * wetR[i];
        lineL[i] = scaledL * sameGain + inL[i] - scaledR * crossGain;
        lineR[i] = scaledR * sameGain + inR[i] - scaledL * crossGain;
    }
}

void FeedbackPath::updateCrosstalk (float xTalk) noexcept
{
    if (xTalk == crosstalkFor)
        return;

    crosstalkFor = xTalk;
    const float x = xTalk / 100.0f;
    crossGain = static_cast<float> (std::sin (static_cast<double> (x * EngineConstants::halfPi)));
    sameGain = static_cast<float> (std::sin (static_cast<double> ((1.0f - x) * EngineConstants::halfPi)));
}

} // namespace morvetta
