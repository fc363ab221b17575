#include "engine/RmsPeakLimiter.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>

namespace morvetta
{

RmsPeakLimiter::RmsPeakLimiter (double recoveryTimeMs, double smoothingTimeMs) noexcept
    : recoveryMs (recoveryTimeMs)
    , smoothingMs (smoothingTimeMs)
{
}

void RmsPeakLimiter::prepare (double rate) noexcept
{
    sampleRate = static_cast<float> (rate);
    state.meanSquareSum = 0.0f;
    computeDecay();
    state.peakGain = 1.0f;
    const auto dBPerSecond = static_cast<float> (3.0 / (recoveryMs / 1000.0));
    settings.recoveryFactor = juce::Decibels::decibelsToGain (dBPerSecond / sampleRate);
    settings.smoothingSamples = static_cast<float> (smoothingMs * static_cast<double> (sampleRate / 1000.0f));
}

void RmsPeakLimiter::computeDecay() noexcept
{
    // The exponent is formed in single precision; only the power is taken in double.
    const float exponent = 1.0f / (halfLifeMs / 1000.0f * sampleRate);
    settings.decay = static_cast<float> (std::pow (0.5, static_cast<double> (exponent)));
    settings.norm = static_cast<float> (1.0 / (1.0 / static_cast<double> (settings.decay) - 1.0));
}

void RmsPeakLimiter::setRmsThreshold (float dB) noexcept
{
    if (dB == rmsThresholdDb)
        return;

    rmsThresholdDb = dB;
    // JUCE's floor of -100 dB would meet the doubled decibels at -50 dB and mute the rest
    // of the knobs' travel; the power is 10^(dB / 10) down to the lowest setting.
    settings.rmsThresholdPower = juce::Decibels::decibelsToGain (2.0f * dB, -1000.0f);
}

void RmsPeakLimiter::setPeakThreshold (float dB) noexcept
{
    if (dB == peakThresholdDb)
        return;

    peakThresholdDb = dB;
    settings.peakThreshold = juce::Decibels::decibelsToGain (dB);
}

bool RmsPeakLimiter::resetIfNotFinite() noexcept
{
    if (std::isfinite (state.meanSquareSum) && std::isfinite (state.rmsGain) && std::isfinite (state.peakGain) && std::isfinite (state.smoothedPeakGain))
        return false;

    state = atRest;
    return true;
}

void RmsPeakLimiter::setHalfLife (float ms) noexcept
{
    if (ms == halfLifeMs)
        return;

    // Carry the measured mean square across the change of scale.
    if (settings.norm != 0.0f)
        state.meanSquareSum = state.meanSquareSum / settings.norm;

    halfLifeMs = ms;
    computeDecay();
    state.meanSquareSum = state.meanSquareSum * settings.norm;
}

} // namespace morvetta
