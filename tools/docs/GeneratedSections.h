#pragma once

#include <juce_core/juce_core.h>

namespace morvetta::docs
{

// Replaces what stands between the lines "<!-- generated: NAME -->" and
// "<!-- end of generated: NAME -->" in a document; fails when either line is missing.
juce::Result replaceGeneratedSection (juce::String& document, const juce::String& name, const juce::String& content);

} // namespace morvetta::docs
