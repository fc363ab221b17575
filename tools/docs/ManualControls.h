#pragma once

#include "editor/MainUI.h"
#include "render/RenderCommandLine.h"

namespace morvetta::docs
{

// The manual's part on the controls, written from the parameter table and the help texts
// of the editor's own panel: the algorithms, then each group box's knobs from left to right.
juce::String manualControls (MainUI& panel);

// The renderer's options as a table, from the renderer's own option table.
juce::String manualRendererOptions (const render::RenderCommandLine& commandLine);

} // namespace morvetta::docs
