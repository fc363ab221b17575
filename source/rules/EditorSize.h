#pragma once

#include <juce_core/juce_core.h>

namespace morvetta
{

// The editor size that travels with the host state, as the processor keeps it.
inline constexpr int editorSizeNotSet = -1;
inline constexpr int minimumEditorWidth = 260;
inline constexpr int minimumEditorHeight = 300;

// A saved width or height read back: a missing, negative or unreadable size was never
// set, so the editor opens at its default; a set one is raised to at least the minimum.
int restoredEditorSize (const juce::String& savedText, int minimum);

} // namespace morvetta
