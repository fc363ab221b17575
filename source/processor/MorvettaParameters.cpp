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

} // namespace morvetta
