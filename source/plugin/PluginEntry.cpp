#include "processor/MorvettaAudioProcessor.h"

// Every format adapter creates its instance through this one function.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new MorvettaAudioProcessor();
}
