#pragma once

#include <juce_core/juce_core.h>

// The copies of rejected host states in the debug folder beside the preset library: one
// "hostLoad" file per rejection, named by the time in milliseconds. A host that restores
// a broken state on every open of a session would fill the folder, so only the newest
// copies are kept; whatever else is in the folder is left alone.
namespace DiagnosticCopies
{

inline constexpr int kept = 20;
inline constexpr const char* NAME_PREFIX = "hostLoad";

// Writes the tree as a copy named by the time, then removes the oldest copies past kept.
void write (const juce::File& folder, const juce::XmlElement& rejectedRoot);

} // namespace DiagnosticCopies
