#pragma once

#include "presets/TelkPresetProcessorAccess.h"
#include "presets/TelkPresettable.h"

// Placeholder until the preset library lands: the interfaces answer with empty values so
// that the editor can be built and wired against them.
class TelkPresetSystem : public TelkPresetUAccess
    , public TelkPresetProcessorAccess
{
public:
    explicit TelkPresetSystem (TelkPresettable& presettableToUse);

    juce::String getDefaultValueForParam (const juce::String& parameterId) override;
    juce::String getCurrentPresetGroupName() override;
    juce::String getCurrentPresetName() override;
    juce::StringArray scanAvailableGroups() override;
    juce::StringArray getPresetsForGroup (juce::String& groupName) override;
    void savePreset (const juce::String& presetName, juce::Component* questionParent) override;
    void loadPreset (juce::String groupName, juce::String presetName) override;
    void showPresetFolderInOS() override;

    TelkPresetUAccess* getUIAccess() override;
    void registerLegacyPresetMapper (TelkPresetLegacyMapper* mapper) override;
    void getStateInformatonForHost (juce::MemoryBlock& destination) override;
    void setStateInformationFromHost (const void* data, int sizeInBytes) override;

private:
    TelkPresettable& presettable;
    juce::OwnedArray<TelkPresetLegacyMapper> legacyMappers;
};
