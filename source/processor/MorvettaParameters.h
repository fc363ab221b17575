#pragma once

#include "engine/EngineInputs.h"
#include "rules/ParameterTable.h"

namespace morvetta
{

// Non-owning pointers to the seventeen parameters, for direct lock-free reads by the
// engine; the processor's parameter list owns the objects.
struct MorvettaParameters
{
    juce::AudioParameterChoice* algorithm = nullptr;
    juce::AudioParameterInt* morphRate = nullptr;
    juce::AudioParameterFloat* density = nullptr;
    juce::AudioParameterFloat* preDelay = nullptr;
    juce::AudioParameterFloat* size = nullptr;
    juce::AudioParameterFloat* amount = nullptr;
    juce::AudioParameterFloat* xTalk = nullptr;
    juce::AudioParameterInt* lowCut = nullptr;
    juce::AudioParameterInt* highCut = nullptr;
    juce::AudioParameterFloat* peakLimit = nullptr;
    juce::AudioParameterFloat* rmsLimit = nullptr;
    juce::AudioParameterInt* fbEqFreq = nullptr;
    juce::AudioParameterFloat* fbEqCut = nullptr;
    juce::AudioParameterFloat* fbEqWidth = nullptr;
    juce::AudioParameterFloat* mix = nullptr;
    juce::AudioParameterFloat* threshold = nullptr;
    juce::AudioParameterFloat* release = nullptr;

    // Creates every parameter of the table in host order, adds it to the processor
    // and keeps its pointer.
    void addTo (juce::AudioProcessor& processor, const juce::StringArray& algorithmChoices);

    // The engine's view of the parameters: the very values their get() and getIndex() read.
    EngineInputs engineInputs() const noexcept;
};

} // namespace morvetta
