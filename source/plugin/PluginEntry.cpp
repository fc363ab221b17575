#include "plugin/QuitOnSignal.h"
#include "processor/MorvettaAudioProcessor.h"

// Every format adapter creates its instance through this one function.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    if (juce::PluginHostType::getPluginLoadedAs() == juce::AudioProcessor::wrapperType_Standalone)
        QuitOnSignal::watchStandaloneApp();

    return new MorvettaAudioProcessor();
}
