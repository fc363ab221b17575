#include "processor/MorvettaParameters.h"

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

} // namespace morvetta
