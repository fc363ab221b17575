#include "editor/PresetMessageWindows.h"
#include "platform/QuitOnSignal.h"
#include "plugin/DesktopScale.h"
#include "plugin/JackMessages.h"
#include "processor/MorvettaAudioProcessor.h"

// Every format adapter creates its instance through this one function.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    // Hosts and the app show the preset library's messages as windows; programs that
    // share the code without this entry print them.
    static PresetMessageWindows windows;
    PresetMessages::setFallback (windows);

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
