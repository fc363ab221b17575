#pragma once

#include "render/RenderCommandLine.h"

namespace morvetta::render
{

// The renderer's manual page (troff with the man macros), written from its option
// table, so that the page and --help cannot say different things.
juce::String renderManPage (const RenderCommandLine& commandLine, const juce::String& version);

// Text made safe for troff: backslashes and hyphens escaped, no line starting a request.
juce::String troffEscaped (const juce::String& text);

} // namespace morvetta::render
