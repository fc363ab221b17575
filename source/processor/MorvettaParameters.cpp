#include "processor/MorvettaParameters.h"

namespace morvetta
{

namespace
{
template<typename ParameterType>
ParameterType* find (juce::AudioProcessor& processor, const char* id)
{
    for (auto* parameter : processor.getParameters())
        if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter); withId->paramID == id)
            return dynamic_cast<ParameterType*> (parameter);

    jassertfalse;
    return nullptr;
}

// The framework keeps each parameter's plain value in a private atomic and hands out no
// reference to it. An explicit instantiation may name a private member, so these give the
// engine the very atomic that the parameter's own get() or getIndex() loads.
template<typename Parameter>
struct PlainValueTag
{
    using Member = std::atomic<float> Parameter::*;
};

PlainValueTag<juce::AudioParameterFloat>::Member plainValueMember (PlainValueTag<juce::AudioParameterFloat>);
PlainValueTag<juce::AudioParameterInt>::Member plainValueMember (PlainValueTag<juce::AudioParameterInt>);
PlainValueTag<juce::AudioParameterChoice>::Member plainValueMember (PlainValueTag<juce::AudioParameterChoice>);

template<typename Parameter, typename PlainValueTag<Parameter>::Member member>
struct PlainValueOf
{
    friend typename PlainValueTag<Parameter>::Member plainValueMember (PlainValueTag<Parameter>) { return member; }
};

template struct PlainValueOf<juce::AudioParameterFloat, &juce::AudioParameterFloat::value>;
template struct PlainValueOf<juce::AudioParameterInt, &juce::AudioParameterInt::value>;
template struct PlainValueOf<juce::AudioParameterChoice, &juce::AudioParameterChoice::value>;

template<typename Parameter>
const std::atomic<float>& plainValue (const Parameter* parameter) noexcept
{
    return parameter->*plainValueMember (PlainValueTag<Parameter> {});
}

FloatInput input (const juce::AudioParameterFloat* parameter) noexcept { return FloatInput (plainValue (parameter)); }
IntInput input (const juce::AudioParameterInt* parameter) noexcept { return IntInput (plainValue (parameter)); }
IntInput input (const juce::AudioParameterChoice* parameter) noexcept { return IntInput (plainValue (parameter)); }
} // namespace

void MorvettaParameters::addTo (juce::AudioProcessor& processor, const juce::StringArray& algorithmChoices)
{
    for (const auto& spec : parameterTable)
        processor.addParameter (createParameter (spec, algorithmChoices).release());

    algorithm = find<juce::AudioParameterChoice> (processor, "algorithm");
    morphRate = find<juce::AudioParameterInt> (processor, "morphRate");
    density = find<juce::AudioParameterFloat> (processor, "density");
    preDelay = find<juce::AudioParameterFloat> (processor, "preDelay");
    size = find<juce::AudioParameterFloat> (processor, "size");
    amount = find<juce::AudioParameterFloat> (processor, "amount");
    xTalk = find<juce::AudioParameterFloat> (processor, "xTalk");
    lowCut = find<juce::AudioParameterInt> (processor, "lowCut");
    highCut = find<juce::AudioParameterInt> (processor, "highCut");
    peakLimit = find<juce::AudioParameterFloat> (processor, "peakLimit");
    rmsLimit = find<juce::AudioParameterFloat> (processor, "rmsLimit");
    fbEqFreq = find<juce::AudioParameterInt> (processor, "fbEqFreq");
    fbEqCut = find<juce::AudioParameterFloat> (processor, "fbEqCut");
    fbEqWidth = find<juce::AudioParameterFloat> (processor, "fbEqWidth");
    mix = find<juce::AudioParameterFloat> (processor, "mix");
    threshold = find<juce::AudioParameterFloat> (processor, "threshold");
    release = find<juce::AudioParameterFloat> (processor, "release");
}

EngineInputs MorvettaParameters::engineInputs() const noexcept
{
    return { input (algorithm), input (morphRate), input (density), input (preDelay), input (size), input (amount), input (xTalk), input (lowCut), input (highCut), input (peakLimit), input (rmsLimit), input (fbEqFreq), input (fbEqCut), input (fbEqWidth), input (mix), input (threshold), input (release) };
}

} // namespace morvetta
