/*
 * Stands in for the preset library with public members that a test fills beforehand and reads
 * afterwards. Saves and loads are logged first and only then take effect, so the logs also hold
 * the attempts that failed.
 */
#pragma once

#include "presets/TelkPresetUAccess.h"

#include <map>

// A preset library in memory that records what the editor asks of it.
class FakePresetUAccess : public TelkPresetUAccess
{
public:
    juce::String getDefaultValueForParam (const juce::String& parameterId) override
    {
        // An id without a text gives an empty string.
        return currentPresetTexts.getValue (parameterId, {});
    }

    juce::String getCurrentPresetGroupName() override { return currentGroup; }
    juce::String getCurrentPresetName() override { return currentPreset; }
    juce::StringArray scanAvailableGroups() override { return groups; }

    juce::StringArray getPresetsForGroup (juce::String& groupName) override
    {
        // Looked up with find, as operator[] would add the unknown group to the map.
        const auto found = presetsByGroup.find (groupName);
        return found != presetsByGroup.end() ? found->second : juce::StringArray();
    }

    SaveOutcome savePreset (const juce::String& presetName, juce::Component* questionParent) override
    {
        saves.add (presetName);
        lastQuestionParent = questionParent;
        // Any other outcome leaves the presets and the current one untouched.
        if (saveOutcome != SaveOutcome::saved)
            return saveOutcome;
        presetsByGroup["User"].addIfNotAlreadyThere (presetName);
        currentGroup = "User";
        currentPreset = presetName;
        return saveOutcome;
    }

    // Like the library, a load that finds its preset makes it current; any other fails.
    void loadPreset (juce::String groupName, juce::String presetName) override
    {
        // The same "group/preset" form as the entries of broken.
        loads.add (groupName + "/" + presetName);
        if (getPresetsForGroup (groupName).contains (presetName) && ! broken.contains (groupName + "/" + presetName))
        {
            currentGroup = groupName;
            currentPreset = presetName;
        }
    }
    void showPresetFolderInOS() override { ++folderRequests; }

    juce::StringArray groups { "Factory", "SyncBPM", "User" };
    std::map<juce::String, juce::StringArray> presetsByGroup {
        { "Factory", { "Ruvadoduded", "Dust", "Glass", "Marsh", "Tide" } },
        { "SyncBPM", { "Eighths", "Quarters" } },
        { "User", {} },
    };
    juce::String currentGroup { "Factory" };
    juce::String currentPreset { "Ruvadoduded" };
    // False makes the keys case-sensitive.
    juce::StringPairArray currentPresetTexts { false };

    // Presets that are still listed but fail to load, such as "Factory/Dust".
    juce::StringArray broken;
    // What savePreset answers; set it before the save to play a failure or a refusal.
    SaveOutcome saveOutcome = SaveOutcome::saved;

    juce::StringArray loads;
    juce::StringArray saves;
    juce::Component* lastQuestionParent = nullptr;
    int folderRequests = 0;
};
