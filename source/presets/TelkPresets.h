#pragma once

#include "presets/FactoryInstall.h"
#include "presets/HostStateCodec.h"
#include "presets/PresetFileCodec.h"
#include "presets/TelkPresetProcessorAccess.h"
#include "presets/TelkPresettable.h"

// Element and attribute names of preset files and the host state.
inline constexpr const char* PARAM_VALUES_ELEM = "paramValues";
inline constexpr const char* NON_PARAM_VALUES_ELEM = "nonParamValues";
inline constexpr const char* CURRENT_PRESET_ELEM = "currentPreset";
inline constexpr const char* CURRENT_PRESET_NAME_ATTR = "PresetName";
inline constexpr const char* CURRENT_PRESET_GROUP_NAME_ATTR = "PresetGroupName";
inline constexpr const char* USER_DIR_PATH = "User";

// The preset library in the user's folder (one subfolder per group), the current preset,
// and the state blob exchanged with the host.
class TelkPresetSystem : public TelkPresetUAccess
    , public TelkPresetProcessorAccess
{
public:
    // Prepares the folder and installs the factory archive when the folder is missing, or
    // mends its factory files when it is there (FactoryInstall), through the writer given.
    // The default preset is read by readDefaultPreset, once the legacy mappers are in.
    TelkPresetSystem (const juce::String& presetFolderPath,
                      const juce::String& currentVersionTag,
                      const void* factoryArchiveData,
                      int factoryArchiveSize,
                      const juce::String& defaultGroup,
                      const juce::String& defaultPreset,
                      TelkPresettable* presettableToUse,
                      WholeFileWriter& writer = WholeFileWriter::disk());
    ~TelkPresetSystem();

    void readDefaultPreset();

    juce::String getDefaultValueForParam (const juce::String& parameterId) override;
    juce::String getCurrentPresetGroupName() override;
    juce::String getCurrentPresetName() override;
    juce::StringArray scanAvailableGroups() override;
    juce::StringArray getPresetsForGroup (juce::String& groupName) override;
    SaveOutcome savePreset (const juce::String& presetName, juce::Component* questionParent) override;
    void loadPreset (juce::String groupName, juce::String presetName) override;
    void showPresetFolderInOS() override;

    TelkPresetUAccess* getUIAccess() override;
    void registerLegacyPresetMapper (TelkPresetLegacyMapper* mapper) override;
    void getStateInformatonForHost (juce::MemoryBlock& destination) override;
    void setStateInformationFromHost (const void* data, int sizeInBytes) override;

    void debugFileWrite (juce::XmlElement* rejectedRoot);

    static void attributesToStringPairs (juce::XmlElement* element, juce::StringPairArray& values);
    static void stringPairsToAttributes (juce::XmlElement* element, juce::StringPairArray& values);

private:
    void prepareFolder();
    bool listsBefore (const juce::String& group, const juce::String& otherGroup) const;
    void keepOneUserFolder (const juce::Array<juce::File>& userFolders);
    juce::Array<TelkPresetLegacyMapper*> mappers() const;
    PresetFileCodec::Decoded decodePresetFile (const juce::File& file) const;
    juce::File presetFile (const juce::String& group, const juce::String& name) const;
    juce::Array<juce::File> presetFilesOf (const juce::String& groupName) const;
    juce::File listedPresetFile (const juce::String& groupName, const juce::String& presetName) const;
    void restoreCurrentPreset (const HostStateCodec::PresetLabel& label);
    void rejectState (HostStateCodec::Result failure, const char* title, juce::XmlElement& root);
    void rejectUnreadableState (juce::XmlElement* root);

    using CurrentPreset = HostStateCodec::CurrentPreset;
    CurrentPreset getCurrentPreset() const;
    void setCurrentPreset (CurrentPreset preset);

    juce::String presetFolder;
    juce::String versionTag;
    FactoryInstall factoryFiles;
    juce::String defaultGroupName;
    juce::String defaultPresetName;
    TelkPresettable* presettable;
    const juce::String userGroupName { USER_DIR_PATH };
    juce::StringPairArray defaultPresetValues;
    // A host may restore its state on another thread while the editor reads these; the
    // audio thread never touches them.
    CurrentPreset currentPreset;
    mutable juce::CriticalSection currentPresetLock;
    juce::StringArray groupNames;
    juce::StringArray factoryGroupNames;
    juce::OwnedArray<TelkPresetLegacyMapper> legacyMappers;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TelkPresetSystem)
};
