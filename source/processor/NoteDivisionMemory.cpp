#include "processor/NoteDivisionMemory.h"

#include <cmath>

NoteDivisionMemory::NoteDivisionMemory (juce::AudioParameterChoice& fixSyncToWatch)
    : fixSync (fixSyncToWatch)
{
    if (const int index = fixSync.getIndex(); index > 0)
        division.store (index, std::memory_order_relaxed);
    fixSync.addListener (this);
}

NoteDivisionMemory::~NoteDivisionMemory()
{
    fixSync.removeListener (this);
}

void NoteDivisionMemory::parameterValueChanged (int, float newValue)
{
    // The value heard, not the parameter's: a host may notify before or without setting it.
    // A NaN is heard too, though the parameter ignores it.
    if (std::isnan (newValue))
        return;

    const int index = juce::roundToInt (fixSync.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, newValue)));
    if (index > 0)
        division.store (index, std::memory_order_relaxed);
}

void NoteDivisionMemory::parameterGestureChanged (int, bool)
{
}
