#include "processor/MorvettaParameters.h"

#include "processor/NumericParameter.h"

namespace morvetta
{

namespace
{
template<typename ParameterType>
ParameterType* find (juce::AudioProcessor& processor, const char* id)
{
    auto* parameter = dynamic_cast<ParameterType*> (findParameter (processor, id));
    jassert (parameter != nullptr);
    return parameter;
}

// The engine reads the very atomic that each parameter's own get() or getIndex() loads.
template<typename Parameter>
const std::atomic<float>& plainValue (const Parameter* parameter) noexcept
{
    return dynamic_cast<const NumericParameter<Parameter>&> (*parameter).storedValue();
}

FloatInput input (const juce::AudioParameterFloat* parameter) noexcept { return FloatInput (plainValue (parameter)); }
IntInput input (const juce::AudioParameterInt* parameter) noexcept { return IntInput (plainValue (parameter)); }
IntInput input (const juce::AudioParameterChoice* parameter) noexcept { return IntInput (plainValue (parameter)); }
} // namespace

void MorvettaParameters::addTo (juce::AudioProcessor& processor, const juce::StringArray& algorithmChoices)
{
    for (const auto& row : parameterTable)
        processor.addParameter (createParameter (row, algorithmChoices).release());

    algorithm = find<juce::AudioParameterChoice> (processor, ids::algorithm);
    morphRate = find<juce::AudioParameterInt> (processor, ids::morphRate);
    density = find<juce::AudioParameterFloat> (processor, ids::density);
    preDelay = find<juce::AudioParameterFloat> (processor, ids::preDelay);
    size = find<juce::AudioParameterFloat> (processor, ids::size);
    amount = find<juce::AudioParameterFloat> (processor, ids::amount);
    xTalk = find<juce::AudioParameterFloat> (processor, ids::xTalk);
    lowCut = find<juce::AudioParameterInt> (processor, ids::lowCut);
    highCut = find<juce::AudioParameterInt> (processor, ids::highCut);
    peakLimit = find<juce::AudioParameterFloat> (processor, ids::peakLimit);
    rmsLimit = find<juce::AudioParameterFloat> (processor, ids::rmsLimit);
    fbEqFreq = find<juce::AudioParameterInt> (processor, ids::fbEqFreq);
    fbEqCut = find<juce::AudioParameterFloat> (processor, ids::fbEqCut);
    fbEqWidth = find<juce::AudioParameterFloat> (processor, ids::fbEqWidth);
    mix = find<juce::AudioParameterFloat> (processor, ids::mix);
    threshold = find<juce::AudioParameterFloat> (processor, ids::threshold);
    release = find<juce::AudioParameterFloat> (processor, ids::release);
}

EngineInputs MorvettaParameters::engineInputs() const noexcept
{
    return { input (algorithm), input (morphRate), input (density), input (preDelay), input (size), input (amount), input (xTalk), input (lowCut), input (highCut), input (peakLimit), input (rmsLimit), input (fbEqFreq), input (fbEqCut), input (fbEqWidth), input (mix), input (threshold), input (release) };
}

} // namespace morvetta
