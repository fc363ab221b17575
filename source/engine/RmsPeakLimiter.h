#pragma once

#include "engine/LimiterLaw.h"

namespace morvetta
{

// A mean-square integrator with a half-life and an instant peak cut with timed recovery,
// both run on one detector sample at a time. The caller applies the smaller gain.
class RmsPeakLimiter
{
public:
    RmsPeakLimiter (double recoveryTimeMs, double smoothingTimeMs) noexcept;

    void prepare (double rate) noexcept;

    // Each setter recomputes only when its value changed since the last call.
    void setRmsThreshold (float dB) noexcept;
    void setPeakThreshold (float dB) noexcept;
    void setHalfLife (float ms) noexcept;

    using Law = LimiterLaw<lanes::Single>;

    void process (float x) noexcept
    {
        Law::step (state, settings, x);
        state.rmsGain = Law::rmsGainFor (state.meanSquareSum, settings);
    }

    float getRmsGain() const noexcept { return state.rmsGain; }
    float getSmoothedPeakGain() const noexcept { return state.smoothedPeakGain; }
    float getPeakGain() const noexcept { return state.peakGain; }
    float getAppliedGain() const noexcept { return Law::appliedGain (state.rmsGain, state.smoothedPeakGain); }
    float getRmsActivity() const noexcept { return Law::activityOf (state.rmsGain); }
    float getPeakActivity() const noexcept { return Law::activityOf (state.smoothedPeakGain); }

    // Back at rest if a detector sample or an overflow has left the state not finite; a
    // detector sample beyond about 1.8e19 leaves the mean square infinite for good, so this
    // also tells afterwards whether one came by. True if it had to.
    bool resetIfNotFinite() noexcept;

    float getMeanSquare() const noexcept { return state.meanSquareSum / settings.norm; }
    float getDecay() const noexcept { return settings.decay; }
    float getNorm() const noexcept { return settings.norm; }
    float getRecoveryFactor() const noexcept { return settings.recoveryFactor; }
    float getSmoothingSamples() const noexcept { return settings.smoothingSamples; }
    float getRmsThresholdPower() const noexcept { return settings.rmsThresholdPower; }
    float getPeakThreshold() const noexcept { return settings.peakThreshold; }

    // For the lanes that run several limiters side by side, and for the tests.
    const Law::State& getState() const noexcept { return state; }
    void setState (const Law::State& newState) noexcept { state = newState; }
    const Law::Settings& getSettings() const noexcept { return settings; }

private:
    void computeDecay() noexcept;

    float halfLifeMs = 100.0f;
    double recoveryMs;
    double smoothingMs;
    float rmsThresholdDb = -20.0f;
    float peakThresholdDb = -0.2f;
    float sampleRate = 0.0f;
    static constexpr Law::State atRest { 0.0f, 1.0f, 1.0f, 1.0f };
    Law::State state = atRest;
    Law::Settings settings { 0.0f, 0.0f, 0.01f, 0.9772372f, 0.0f, 1.0f };
};

} // namespace morvetta
