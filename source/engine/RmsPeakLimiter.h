#pragma once

#include <algorithm>
#include <cmath>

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

    void process (float x) noexcept
    {
        meanSquareSum = (x * x + meanSquareSum) * decay;
        const float meanSquare = meanSquareSum / norm;
        rmsGain = meanSquare > rmsThresholdPower
                      ? static_cast<float> (std::sqrt (static_cast<double> (rmsThresholdPower / meanSquare)))
                      : 1.0f;

        const float recovered = peakGain < 1.0f ? peakGain * recoveryFactor + 0.0001f : 1.0f;
        const float ratio = peakThreshold / std::abs (x);
        peakGain = ratio < 1.0f ? std::min (ratio, recovered) : recovered;

        smoothedPeakGain = smoothedPeakGain + (peakGain - smoothedPeakGain) / smoothingSamples;
    }

    float getRmsGain() const noexcept { return rmsGain; }
    float getSmoothedPeakGain() const noexcept { return smoothedPeakGain; }
    float getPeakGain() const noexcept { return peakGain; }
    float getAppliedGain() const noexcept { return std::min (smoothedPeakGain, rmsGain); }
    float getRmsActivity() const noexcept { return activityOf (rmsGain); }
    float getPeakActivity() const noexcept { return activityOf (smoothedPeakGain); }

    // Back at rest if a detector sample or an overflow has left the state not finite; a
    // detector sample beyond about 1.8e19 leaves the mean square infinite for good, so this
    // also tells afterwards whether one came by. True if it had to.
    bool resetIfNotFinite() noexcept;

    float getMeanSquare() const noexcept { return meanSquareSum / norm; }
    float getDecay() const noexcept { return decay; }
    float getNorm() const noexcept { return norm; }
    float getRecoveryFactor() const noexcept { return recoveryFactor; }
    float getSmoothingSamples() const noexcept { return smoothingSamples; }
    float getRmsThresholdPower() const noexcept { return rmsThresholdPower; }
    float getPeakThreshold() const noexcept { return peakThreshold; }

private:
    template<typename Lanes>
    friend struct LimiterRecursion;

    static float activityOf (float gain) noexcept { return std::min (1.0f, 2.0f * (1.0f - gain)); }
    void computeDecay() noexcept;

    float halfLifeMs = 100.0f;
    double recoveryMs;
    double smoothingMs;
    float rmsThresholdPower = 0.01f;
    float peakThreshold = 0.9772372f;
    float rmsThresholdDb = -20.0f;
    float peakThresholdDb = -0.2f;
    float sampleRate = 0.0f;
    float meanSquareSum = 0.0f;
    float decay = 0.0f;
    float norm = 0.0f;
    float rmsGain = 1.0f;
    float peakGain = 1.0f;
    float smoothedPeakGain = 1.0f;
    float recoveryFactor = 0.0f;
    float smoothingSamples = 1.0f;
};

} // namespace morvetta
