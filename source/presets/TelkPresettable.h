#pragma once

#include <juce_core/juce_core.h>

class TelkPresetSystem;

// What the preset system may do with a plug-in: read and write its values as value
// sets of parameter texts (keys compared ignoring case).
class TelkPresettable
{
public:
    virtual ~TelkPresettable() = default;

    virtual void retrieveAllParamValuesFromPlugin (juce::StringPairArray& values) = 0;
    virtual void retrieveAllNonParamValuesFromPlugin (juce::StringPairArray& values) = 0;
    virtual void updateAllParamValuesToPlugin (juce::StringPairArray& values) = 0;
    virtual void updateAllNonParamValuesToPlugin (juce::StringPairArray& values) = 0;
    virtual TelkPresetSystem* getPresetSystem() = 0;
};
