#pragma once

#include <juce_core/juce_core.h>

// The order in which the preset bar lists groups and presets: by name, ignoring case,
// with each run of digits compared by its value, so "Machina 80bpm" comes before
// "Machina 150bpm". Names equal by that measure are ordered by their exact text, so the
// order is the same on every machine whatever order the file system lists them in.
namespace PresetNameOrder
{

// Below zero when a comes first, above zero when b does, zero only for equal texts.
int compare (const juce::String& a, const juce::String& b);

} // namespace PresetNameOrder
