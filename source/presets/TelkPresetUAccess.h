#pragma once

#include <juce_core/juce_core.h>

namespace juce
{
class Component;
}

// The preset system as the editor sees it. The editor never owns or deletes it.
class TelkPresetUAccess
{
public:
    enum class SaveOutcome
    {
        saved,
        notOverwritten, // the user kept the file that was there
        failed // nothing was written, and the user has been told why
    };

    virtual juce::String getDefaultValueForParam (const juce::String& parameterId) = 0;
    virtual juce::String getCurrentPresetGroupName() = 0;
    virtual juce::String getCurrentPresetName() = 0;
    virtual juce::StringArray scanAvailableGroups() = 0;
    virtual juce::StringArray getPresetsForGroup (juce::String& groupName) = 0;
    // The parent is passed on to the question whether to overwrite, unread.
    virtual SaveOutcome savePreset (const juce::String& presetName, juce::Component* questionParent) = 0;
    virtual void loadPreset (juce::String groupName, juce::String presetName) = 0;
    virtual void showPresetFolderInOS() = 0;

protected:
    ~TelkPresetUAccess() = default;
};
