#pragma once

#include <juce_core/juce_core.h>

#include <ostream>

namespace morvetta::render
{

// The renderer as the command line runs it, from its arguments (after the program name)
// to its exit status: reports go to out, errors and warnings to err.
int runRenderer (const juce::String& programName, const juce::StringArray& arguments, std::ostream& out, std::ostream& err);

} // namespace morvetta::render
