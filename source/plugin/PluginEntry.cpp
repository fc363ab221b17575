#include "plugin/DesktopScale.h"
#include "plugin/JackMessages.h"
#include "plugin/QuitOnSignal.h"
#include "processor/MorvettaAudioProcessor.h"

// Every format adapter creates its instance through this one function.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    if (juce::PluginHostType::getPluginLoadedAs() == juce::AudioProcessor::wrapperType_Standalone)
    {
        QuitOnSignal::watchStandaloneApp();
        // The app creates its processor before it scans the audio devices and lays out
        // its window.
        JackMessages::silence();
        DesktopScale::applyToStandaloneApp();
    }

    return new MorvettaAudioProcessor();
}
