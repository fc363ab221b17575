#include "processor/ParameterTable.h"

#include "processor/NumericParameter.h"

#include <cmath>

namespace morvetta
{

using K = ParameterKind;

// The upper end of peakLimit is written as negative zero on purpose.
const std::array<ParameterSpec, parameterCount> parameterTable { {
    { "algorithm", "Algorithm", K::choice, 0.0f, 4.0f, 0.0f },
    { "morphRate", "Grain Rate", K::integer, 1.0f, 5.0f, 3.0f },
    { "density", "Density", K::continuous, 0.5f, 2.0f, 1.4f },
    { "preDelay", "Fix Delay (ms)", K::continuous, 1.0f, 700.0f, 31.0f },
    { "size", "Var Delay (ms)", K::continuous, 5.0f, 700.0f, 414.0f },
    { "amount", "Feedback", K::continuous, 0.0f, 11.0f, 6.57f },
    { "xTalk", "X-Talk %", K::continuous, 0.0f, 100.0f, 18.0f },
    { "lowCut", "Low Cut Hz", K::integer, 20.0f, 1280.0f, 125.0f },
    { "highCut", "High Cut Hz", K::integer, 500.0f, 16000.0f, 2000.0f },
    { "peakLimit", "Peak Limit dB", K::continuous, -48.0f, -0.0f, -0.2f },
    { "rmsLimit", "RMS Limit dB", K::continuous, -80.0f, -4.0f, -20.0f },
    { "fbEqFreq", "Freq (Hz)", K::integer, 100.0f, 6000.0f, 150.0f },
    { "fbEqCut", "Cut", K::continuous, -24.0f, 0.0f, -0.2f },
    { "fbEqWidth", "Width", K::continuous, 0.1f, 2.0f, 1.0f },
    { "mix", "Wet/Dry", K::continuous, 0.0f, 100.0f, 32.0f },
    { "threshold", "Threshold dB", K::continuous, -60.0f, -4.0f, -20.0f },
    { "release", "Release ms", K::continuous, 40.0f, 500.0f, 106.26f },
} };

juce::StringArray algorithmNames()
{
    return { "Clean Rand", "Smooth Rand", "Marching Rand", "Flangoid", "Phasoid" };
}

juce::String formatTwoDecimals (float value)
{
    // The rounding rule works on the float widened to double, so a value that lies
    // exactly on a half always rounds up in magnitude.
    const auto hundredths = static_cast<juce::int64> (100.0 * std::abs (static_cast<double> (value)) + 0.5);
    const auto whole = juce::String (hundredths / 100);
    const auto fraction = juce::String (hundredths % 100).paddedLeft ('0', 2);
    return (value < 0.0f ? "-" : "") + whole + "." + fraction;
}

std::unique_ptr<juce::RangedAudioParameter> createParameter (const ParameterSpec& spec,
                                                             const juce::StringArray& choices)
{
    const juce::ParameterID id { spec.id, 1 };

    // Texts come from files, host states and typing, so each parse keeps to the range:
    // JUCE's own would hand an out-of-range or NaN value to its normalisation.

    switch (spec.kind)
    {
        case K::choice:
            return std::make_unique<NumericParameter<juce::AudioParameterChoice>> (
                id,
                spec.name,
                choices,
                juce::roundToInt (spec.defaultValue),
                juce::AudioParameterChoiceAttributes().withValueFromStringFunction (
                    [choices] (const juce::String& text)
                    { return juce::jmax (0, choices.indexOf (text)); }));

        case K::integer:
        {
            const auto minimum = juce::roundToInt (spec.minimum);
            const auto maximum = juce::roundToInt (spec.maximum);
            return std::make_unique<NumericParameter<juce::AudioParameterInt>> (
                id,
                spec.name,
                minimum,
                maximum,
                juce::roundToInt (spec.defaultValue),
                juce::AudioParameterIntAttributes().withValueFromStringFunction (
                    [minimum, maximum] (const juce::String& text)
                    { return juce::jlimit (minimum, maximum, text.getIntValue()); }));
        }

        case K::continuous:
            break;
    }

    const auto attributes = juce::AudioParameterFloatAttributes()
                                .withStringFromValueFunction (
                                    [] (float value, int maximumLength)
                                    {
                                        const auto text = formatTwoDecimals (value);
                                        return maximumLength > 0 ? text.substring (0, maximumLength) : text;
                                    })
                                .withValueFromStringFunction (
                                    [spec] (const juce::String& text)
                                    {
                                        const auto value = text.getFloatValue();
                                        return std::isnan (value) ? spec.defaultValue
                                                                  : juce::jlimit (spec.minimum, spec.maximum, value);
                                    });

    return std::make_unique<NumericParameter<juce::AudioParameterFloat>> (id,
                                                                          spec.name,
                                                                          juce::NormalisableRange<float> (spec.minimum, spec.maximum),
                                                                          spec.defaultValue,
                                                                          attributes);
}

} // namespace morvetta
