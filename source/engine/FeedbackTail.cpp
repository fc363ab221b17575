#include "engine/FeedbackTail.h"

#include "engine/FeedbackFilterSettings.h"
#include "engine/FeedbackPath.h"
#include "engine/GrainPositions.h"
#include "engine/TempoSync.h"

#include <cmath>
#include <complex>
#include <limits>

namespace morvetta
{

namespace
{
constexpr double floorDb = -90.0;

// Gaussian windows of height 0.8 and width sigma, started D x density times a second for a
// second each with sigma = 1 / D seconds: the window values at any one moment sum to
// 0.8 sqrt(2 pi) density, and their squares to 0.64 sqrt(pi) density. A little more than
// either allows for the ripple of the sum between grain starts.
double coherentOverlap (double density) { return 1.02 * 0.8 * std::sqrt (2.0 * juce::MathConstants<double>::pi) * density; }
double incoherentOverlap (double density) { return 1.02 * 0.64 * std::sqrt (juce::MathConstants<double>::pi) * density; }

double magnitude (const juce::IIRCoefficients& c, double omega)
{
    const auto z1 = std::polar (1.0, -omega);
    const auto z2 = z1 * z1;
    const auto* k = c.coefficients;
    const auto numerator = static_cast<double> (k[0]) + static_cast<double> (k[1]) * z1 + static_cast<double> (k[2]) * z2;
    const auto denominator = 1.0 + static_cast<double> (k[3]) * z1 + static_cast<double> (k[4]) * z2;
    return std::abs (numerator) / std::abs (denominator);
}

// How alike the delays of the grains summed at one moment are, at frequency f: random
// delays spread evenly over V seconds add in phase only as far as sinc(pi f V) says; the
// swept and marching delays of neighbouring grains may be all alike.
double coherence (int algorithm, double hz, double spreadSeconds)
{
    if (! GrainPositions::spreadsAtRandom (algorithm))
        return 1.0;

    const double x = juce::MathConstants<double>::pi * hz * spreadSeconds;
    return x < 1.0e-9 ? 1.0 : std::abs (std::sin (x) / x);
}
} // namespace

double FeedbackTail::loopGain (const EngineInputs& p, double sampleRate)
{
    const double feedback = std::abs (static_cast<double> (FeedbackPath::feedbackGainFor (p.amount.get(), p.density.get())));
    const auto crosstalk = FeedbackPath::crosstalkFor (p.xTalk.get());
    // The larger gain of the crossed pair: the two lines fed in opposite phase.
    const double crossing = std::abs (static_cast<double> (crosstalk.same)) + std::abs (static_cast<double> (crosstalk.cross));
    const double density = static_cast<double> (p.density.get());
    const double coherent = coherentOverlap (density);
    const double incoherent = incoherentOverlap (density);
    const double spread = static_cast<double> (p.size.get()) / 1000.0;
    const int algorithm = p.algorithm.get();

    const auto filterSettings = FeedbackFilterSettings::read (p);
    const auto highPass = filterSettings.highPass (sampleRate);
    const auto lowPass = filterSettings.lowPass (sampleRate);
    const auto equaliser = filterSettings.equaliser (sampleRate);

    // Frequencies a twelfth of an octave apart from 5 Hz to half the rate.
    double largest = 0.0;
    for (double hz = 5.0; hz < sampleRate * 0.5; hz *= 1.0594630943592953)
    {
        const double omega = 2.0 * juce::MathConstants<double>::pi * hz / sampleRate;
        const double filters = magnitude (highPass, omega) * magnitude (lowPass, omega) * magnitude (equaliser, omega);
        const double rho = coherence (algorithm, hz, spread);
        const double overlap = std::sqrt (incoherent + (coherent * coherent - incoherent) * rho * rho);
        largest = std::max (largest, filters * overlap);
    }

    return largest * feedback * crossing;
}

double FeedbackTail::seconds (const EngineInputs& p, double sampleRate, double tempo)
{
    if (p.freeze.get() != 0)
        return std::numeric_limits<double>::infinity();

    const double mix = static_cast<double> (p.mix.get());
    const double wetGain = std::min (1.0, mix / 50.0);
    if (wetGain <= 0.0)
        return 0.0;

    const double gain = loopGain (p, sampleRate);
    if (gain >= 1.0)
        return std::numeric_limits<double>::infinity();

    // A full-scale input held long enough fills the lines up to 1 / (1 - gain) of itself,
    // and the grains' overlap lifts the wet signal above that once more.
    const double startGain = coherentOverlap (static_cast<double> (p.density.get())) * wetGain / (1.0 - gain);
    const double fallDb = std::max (0.0, juce::Decibels::gainToDecibels (startGain) - floorDb);
    const double longestDelay = static_cast<double> (TempoSync::fixDelayMs (p, tempo) + p.size.get()) / 1000.0;

    // One trip for the last echo of the input itself, then as many as the fall takes, each
    // as long as the longest delay; half a second more lets the filters ring out.
    double tail = longestDelay + 0.5;
    if (gain > 0.0)
        tail += std::ceil (fallDb / -juce::Decibels::gainToDecibels (gain)) * longestDelay;

    const bool countable = tail <= longestFinite && tail * sampleRate <= mostSamples;
    return countable ? tail : std::numeric_limits<double>::infinity();
}

} // namespace morvetta
