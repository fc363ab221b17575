#include "engine/FeedbackTail.h"

#include "engine/FeedbackFilterSettings.h"
#include "engine/FeedbackPath.h"
#include "engine/GrainPositions.h"
#include "engine/GrainWindows.h"
#include "engine/TempoSync.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <limits>

namespace morvetta
{

namespace
{
constexpr double floorDb = -90.0;
constexpr double pi = juce::MathConstants<double>::pi;
using Side = GrainPositions::TapSide;

// Gaussian windows of height 0.8 and width sigma, started D x density times a second for a
// second each with sigma = 1 / D seconds: the window values at any one moment sum to
// 0.8 sqrt(2 pi) density, and their squares to 0.64 sqrt(pi) density. A little more than
// either allows for the ripple of the sum between grain starts.
double coherentOverlap (double density) { return 1.02 * 0.8 * std::sqrt (2.0 * pi) * density; }
double incoherentPower (double density) { return 1.02 * 0.64 * std::sqrt (pi) * density; }

// The peak limiter's gain follows the peaks within a millisecond, so a rising peak may
// pass it at up to twice the threshold; a noise-like signal's peaks stand about 4.5 times
// above its RMS, which the RMS limiter holds.
constexpr double peakOvershootDb = 6.02;
constexpr double crestDb = 13.06;

double squaredMagnitude (const juce::IIRCoefficients& c, double omega)
{
    const auto z1 = std::polar (1.0, -omega);
    const auto z2 = z1 * z1;
    const auto* k = c.coefficients;
    const auto numerator = static_cast<double> (k[0]) + static_cast<double> (k[1]) * z1 + static_cast<double> (k[2]) * z2;
    const auto denominator = 1.0 + static_cast<double> (k[3]) * z1 + static_cast<double> (k[4]) * z2;
    return std::norm (numerator) / std::norm (denominator);
}

// Seconds for a biquad's slowest pole to ring down by the whole range above the floor.
double ringSeconds (const juce::IIRCoefficients& c, double sampleRate)
{
    const auto a1 = static_cast<double> (c.coefficients[3]);
    const auto a2 = static_cast<double> (c.coefficients[4]);
    const double discriminant = a1 * a1 - 4.0 * a2;
    const double radius = discriminant < 0.0 ? std::sqrt (a2) : 0.5 * (std::abs (a1) + std::sqrt (discriminant));
    if (radius <= 0.0)
        return 0.0;
    return floorDb / juce::Decibels::gainToDecibels (radius, -1000.0) / sampleRate;
}

double sinc (double x) { return std::abs (x) < 1.0e-9 ? 1.0 : std::sin (x) / x; }

// The loop's three filters, their gain at a frequency and their ring.
struct LoopFilters
{
    LoopFilters (const EngineInputs& p, double rate)
        : sampleRate (rate)
    {
        const auto settings = FeedbackFilterSettings::read (p);
        filters = { settings.highPass (rate), settings.lowPass (rate), settings.equaliser (rate) };
    }

    double power (double hz) const
    {
        const double omega = 2.0 * pi * hz / sampleRate;
        double product = 1.0;
        for (const auto& c : filters)
            product *= squaredMagnitude (c, omega);
        return product;
    }

    double ring() const
    {
        double total = 0.0;
        for (const auto& c : filters)
            total += ringSeconds (c, sampleRate);
        return total;
    }

    double sampleRate;
    std::array<juce::IIRCoefficients, 3> filters;
};

// How far the grains summed at one moment (squared, the larger of the two lines'), and the
// two lines' signals, add in phase at a frequency: 1 in phase, 0 in power only.
struct GrainCoherence
{
    double grains;
    double lines;
};

// Random delays spread evenly over the variable delay add in phase as far as
// sinc (pi f V) says, and so do the two lines' independent draws.
GrainCoherence randomCoherence (double hz, double variable)
{
    const double rho = sinc (pi * hz * variable);
    return { rho * rho, std::abs (rho) };
}

// A swept delay moves slowly: grains a window's width apart read delays that differ by the
// sweep's speed times that width, and a Gaussian window of width sigma turns that into
// exp (-(omega d' sigma)^2 / 2). The sweep is followed over a whole turn of its slower side,
// taking the mean power; the two lines stand apart by the difference of their delays.
GrainCoherence sweptCoherence (int algorithm, double hz, double variable, double sigma)
{
    constexpr int steps = 64;
    const double omega = 2.0 * pi * hz;
    const double rateL = GrainPositions::sweepPhase (algorithm, Side::left, 1.0) - GrainPositions::sweepPhase (algorithm, Side::left, 0.0);
    const double rateR = GrainPositions::sweepPhase (algorithm, Side::right, 1.0) - GrainPositions::sweepPhase (algorithm, Side::right, 0.0);
    const double turn = 2.0 * pi / std::min (rateL, rateR);

    double powerL = 0.0, powerR = 0.0, alike = 0.0;
    for (int i = 0; i < steps; ++i)
    {
        const double t = turn * i / steps;
        const double phaseL = GrainPositions::sweepPhase (algorithm, Side::left, t);
        const double phaseR = GrainPositions::sweepPhase (algorithm, Side::right, t);
        const double speedL = 0.5 * variable * rateL * std::cos (phaseL);
        const double speedR = 0.5 * variable * rateR * std::cos (phaseR);
        powerL += std::exp (-juce::square (omega * speedL * sigma));
        powerR += std::exp (-juce::square (omega * speedR * sigma));
        alike += std::cos (omega * 0.5 * variable * (std::sin (phaseL) - std::sin (phaseR)));
    }
    return { std::max (powerL, powerR) / steps, std::abs (alike) / steps };
}

GrainCoherence coherence (int algorithm, double hz, double variable, double sigma)
{
    if (GrainPositions::spreadsAtRandom (algorithm))
        return randomCoherence (hz, variable);
    if (algorithm == GrainPositions::marchingRandom)
        return { 1.0, 1.0 }; // neighbouring grains' delays may be all alike
    return sweptCoherence (algorithm, hz, variable, sigma);
}

struct Trips
{
    double shortest;
    double longest;
};

// A marching delay wraps round to near nothing; the others stay at the fixed delay or more.
Trips tripsFor (const EngineInputs& p, double tempo)
{
    const double fixed = static_cast<double> (TempoSync::fixDelayMs (p, tempo)) / 1000.0;
    const double longest = fixed + static_cast<double> (p.size.get()) / 1000.0;
    return { p.algorithm.get() == GrainPositions::marchingRandom ? 0.0 : fixed, longest };
}
} // namespace

double FeedbackTail::tripPowerGain (const EngineInputs& p, double sampleRate)
{
    const double feedback = static_cast<double> (FeedbackPath::feedbackGainFor (p.amount.get(), p.density.get()));
    const auto crosstalk = FeedbackPath::crosstalkFor (p.xTalk.get());
    const double same = std::abs (static_cast<double> (crosstalk.same));
    const double cross = std::abs (static_cast<double> (crosstalk.cross));
    const double density = static_cast<double> (p.density.get());
    const double coherent = juce::square (coherentOverlap (density));
    const double incoherent = incoherentPower (density);
    const double variable = static_cast<double> (p.size.get()) / 1000.0;
    const double sigma = 1.0 / GrainWindows::divisors[static_cast<std::size_t> (p.morphRate.get() - 1)];
    const int algorithm = p.algorithm.get();
    const LoopFilters filters (p, sampleRate);

    // Frequencies a twelfth of an octave apart from 5 Hz to half the rate.
    double largest = 0.0;
    for (double hz = 5.0; hz < sampleRate * 0.5; hz *= 1.0594630943592953)
    {
        const auto rho = coherence (algorithm, hz, variable, sigma);
        const double overlap = incoherent + (coherent - incoherent) * rho.grains;
        // The two lines' signals add in power, and as far as they are alike also in
        // amplitude, where the crossed share, fed in opposite phase, adds to the line's own.
        const double crossing = same * same + cross * cross + 2.0 * same * cross * rho.lines;
        largest = std::max (largest, filters.power (hz) * overlap * crossing);
    }

    return largest * feedback * feedback;
}

double FeedbackTail::decayRate (double powerGain, double shortest, double longest)
{
    // Trips of length D spread evenly over [a, b] hold the power where
    // gain x mean (e^(rate D)) = 1; the mean lies between e^(rate a) and e^(rate (a + b) / 2).
    const double loss = -std::log (powerGain);
    const double width = longest - shortest;
    auto excess = [&] (double rate)
    {
        const double x = rate * width;
        const double spread = x < 1.0e-12 ? 0.0 : std::log (std::expm1 (x) / x);
        return rate * shortest + spread - loss;
    };

    double low = loss / longest;
    double high = loss / (0.5 * (shortest + longest));
    for (int i = 0; i < 100 && high - low > 1.0e-9 * high; ++i)
    {
        const double middle = 0.5 * (low + high);
        (excess (middle) > 0.0 ? high : low) = middle;
    }
    return low;
}

double FeedbackTail::seconds (const EngineInputs& p, double sampleRate, double tempo)
{
    if (p.freeze.get() != 0)
        return std::numeric_limits<double>::infinity();

    const double wetGain = static_cast<double> (p.mix.get()) / 50.0;
    if (wetGain <= 0.0)
        return 0.0;

    const double gain = tripPowerGain (p, sampleRate);
    if (gain >= 1.0)
        return std::numeric_limits<double>::infinity();

    // The wet signal a full-scale input leaves: the grains' overlap on the lines' sum of
    // echoes, unless the limiters hold it lower.
    const LoopFilters filters (p, sampleRate);
    const double unlimitedDb = juce::Decibels::gainToDecibels (coherentOverlap (static_cast<double> (p.density.get()))) - 10.0 * std::log10 (1.0 - gain);
    const double limitedDb = std::min (static_cast<double> (p.peakLimit.get()) + peakOvershootDb, static_cast<double> (p.rmsLimit.get()) + crestDb);
    const double startDb = juce::Decibels::gainToDecibels (wetGain) + std::min (unlimitedDb, limitedDb);
    const double fallDb = std::max (0.0, startDb - floorDb);

    // The last echo of the input itself, the fall, and the filters' ring after it.
    const auto trips = tripsFor (p, tempo);
    double tail = trips.longest + filters.ring();
    if (gain > 0.0 && fallDb > 0.0)
        tail += fallDb / (10.0 * std::log10 (std::exp (1.0)) * decayRate (gain, trips.shortest, trips.longest));

    const bool countable = tail <= longestFinite && tail * sampleRate <= mostSamples;
    return countable ? tail : std::numeric_limits<double>::infinity();
}

} // namespace morvetta
