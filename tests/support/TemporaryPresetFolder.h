#pragma once

#include <juce_core/juce_core.h>

// A fresh folder for a preset library of its own, with its debug folder beside it,
// instead of the one the whole test process shares; hand presetRoot() to the processor.
class TemporaryPresetFolder
{
public:
    TemporaryPresetFolder() { folder.createDirectory(); }
    ~TemporaryPresetFolder() { folder.deleteRecursively(); }

    juce::File presetRoot() const { return folder.getChildFile ("Presets"); }
    juce::File debugFolder() const { return folder.getChildFile ("debug"); }

private:
    const juce::File folder { juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("morvetta-presets-" + juce::Uuid().toString()) };

    JUCE_DECLARE_NON_COPYABLE (TemporaryPresetFolder)
};
