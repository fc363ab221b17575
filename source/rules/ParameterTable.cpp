#include "rules/ParameterTable.h"

namespace morvetta
{

using K = ParameterKind;

// The upper end of peakLimit is written as negative zero on purpose.
const std::array<ParameterRow, parameterCount> parameterTable { {
    { ids::algorithm, "Algorithm", K::choice, 0.0f, 4.0f, 0.0f },
    { ids::morphRate, "Grain Rate", K::integer, 1.0f, 5.0f, 3.0f },
    { ids::density, "Density", K::continuous, 0.5f, 2.0f, 1.4f },
    { ids::preDelay, "Fix Delay (ms)", K::continuous, 1.0f, 700.0f, 31.0f },
    { ids::size, "Var Delay (ms)", K::continuous, 5.0f, 700.0f, 414.0f },
    { ids::amount, "Feedback", K::continuous, 0.0f, 11.0f, 6.57f },
    { ids::xTalk, "X-Talk %", K::continuous, 0.0f, 100.0f, 18.0f },
    { ids::lowCut, "Low Cut Hz", K::integer, 20.0f, 1280.0f, 125.0f },
    { ids::highCut, "High Cut Hz", K::integer, 500.0f, 16000.0f, 2000.0f },
    { ids::peakLimit, "Peak Limit dB", K::continuous, -48.0f, -0.0f, -0.2f },
    { ids::rmsLimit, "RMS Limit dB", K::continuous, -80.0f, -4.0f, -20.0f },
    { ids::fbEqFreq, "Freq (Hz)", K::integer, 100.0f, 6000.0f, 150.0f },
    { ids::fbEqCut, "Cut", K::continuous, -24.0f, 0.0f, -0.2f },
    { ids::fbEqWidth, "Width", K::continuous, 0.1f, 2.0f, 1.0f },
    { ids::mix, "Wet/Dry", K::continuous, 0.0f, 100.0f, 32.0f },
    { ids::threshold, "Threshold dB", K::continuous, -60.0f, -4.0f, -20.0f },
    { ids::release, "Release ms", K::continuous, 40.0f, 500.0f, 106.26f },
} };

juce::StringArray algorithmNames()
{
    return { "Clean Rand", "Smooth Rand", "Marching Rand", "Flangoid", "Phasoid" };
}

juce::RangedAudioParameter* findParameter (const juce::AudioProcessor& processor, const juce::String& id)
{
    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter); ranged != nullptr && ranged->paramID == id)
            return ranged;

    return nullptr;
}

} // namespace morvetta
