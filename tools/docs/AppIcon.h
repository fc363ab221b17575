#pragma once

#include <juce_graphics/juce_graphics.h>

namespace morvetta::docs
{

// The desktop icon: the logo emblem on a rounded square in the panel's colours.
juce::Image drawAppIcon (int size);

} // namespace morvetta::docs
