#pragma once

#include "docs/ManualCorrections.h"
#include "editor/MainUI.h"
#include "render/RenderCommandLine.h"

namespace morvetta::docs
{

// The manual's part on the controls, written from the parameter table and the help texts
// of the editor's own panel showing the processor's parameters: first each parameter whose
// controls lie in no group box (the algorithms), then each group box's controls from left
// to right. A choice lists its names, and each choice that has a button of its own gets the
// button's help, each help text as the corrections give it.
juce::String manualControls (MainUI& panel, const juce::AudioProcessor& processor, ManualCorrections& corrections);

// The renderer's options as a table, from the renderer's own option table, less the
// developers' ones.
juce::String manualRendererOptions (const render::RenderCommandLine& commandLine);

} // namespace morvetta::docs
