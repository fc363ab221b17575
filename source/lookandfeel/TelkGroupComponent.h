#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A group box drawn as a titled divider line.
class TelkGroupComponent : public juce::GroupComponent
{
public:
    TelkGroupComponent (const juce::String& name, const juce::String& title);
};
