#pragma once

#include "presets/TelkPresetLegacyMapper.h"
#include "presets/TelkPresetUAccess.h"

// The preset system as the processor sees it.
class TelkPresetProcessorAccess
{
public:
    virtual TelkPresetUAccess* getUIAccess() = 0;
    // Takes ownership of the mapper.
    virtual void registerLegacyPresetMapper (TelkPresetLegacyMapper* mapper) = 0;
    virtual void getStateInformatonForHost (juce::MemoryBlock& destination) = 0;
    virtual void setStateInformationFromHost (const void* data, int sizeInBytes) = 0;

protected:
    ~TelkPresetProcessorAccess() = default;
};
