#include "presets/TelkPresets.h"

TelkPresetSystem::TelkPresetSystem (TelkPresettable& presettableToUse)
    : presettable (presettableToUse)
{
}

juce::String TelkPresetSystem::getDefaultValueForParam (const juce::String&) { return {}; }
juce::String TelkPresetSystem::getCurrentPresetGroupName() { return {}; }
juce::String TelkPresetSystem::getCurrentPresetName() { return {}; }
juce::StringArray TelkPresetSystem::scanAvailableGroups() { return {}; }
juce::StringArray TelkPresetSystem::getPresetsForGroup (juce::String&) { return {}; }
void TelkPresetSystem::savePreset (const juce::String&, juce::Component*) {}
void TelkPresetSystem::loadPreset (juce::String, juce::String) {}
void TelkPresetSystem::showPresetFolderInOS() {}
TelkPresetUAccess* TelkPresetSystem::getUIAccess() { return this; }
void TelkPresetSystem::registerLegacyPresetMapper (TelkPresetLegacyMapper* mapper) { legacyMappers.add (mapper); }
void TelkPresetSystem::getStateInformatonForHost (juce::MemoryBlock&) {}
void TelkPresetSystem::setStateInformationFromHost (const void*, int) {}
