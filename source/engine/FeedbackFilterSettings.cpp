/*
 * Turns the followed settings into JUCE biquad coefficients for one sample rate: each corner
 * frequency first passes through limitedFrequency, and the equaliser's width in octaves becomes a
 * Q through qForWidth.
 */
#include "engine/FeedbackFilterSettings.h"

#include <algorithm>
#include <cmath>

namespace morvetta
{

juce::IIRCoefficients FeedbackFilterSettings::highPass (double sampleRate) const noexcept
{
    return juce::IIRCoefficients::makeHighPass (sampleRate, limitedFrequency (lowCutHz, sampleRate));
}

juce::IIRCoefficients FeedbackFilterSettings::lowPass (double sampleRate) const noexcept
{
    return juce::IIRCoefficients::makeLowPass (sampleRate, limitedFrequency (highCutHz, sampleRate));
}

juce::IIRCoefficients FeedbackFilterSettings::equaliser (double sampleRate) const noexcept
{
    return juce::IIRCoefficients::makePeakFilter (sampleRate,
                                                  limitedFrequency (equaliserHz, sampleRate),
                                                  static_cast<double> (qForWidth (equaliserWidth)),
                                                  juce::Decibels::decibelsToGain (equaliserCutDb));
}

float FeedbackFilterSettings::qForWidth (float octaves) noexcept
{
    // The width must be above 0 octaves, where e is 1 and the division below is by zero. One
    // octave gives e = 2 and a Q of about 1.414.
    const auto e = static_cast<float> (std::pow (2.0, static_cast<double> (octaves)));
    return static_cast<float> (std::sqrt (static_cast<double> (e)) / static_cast<double> (e - 1.0f));
}

double FeedbackFilterSettings::limitedFrequency (int hz, double rate) noexcept
{
    // At 32 kHz a 20000 Hz setting is lowered to 15680 Hz; at 48 kHz it passes unchanged.
    return std::min (static_cast<double> (hz), rate * 0.49);
}

} // namespace morvetta
