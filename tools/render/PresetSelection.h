#pragma once

#include "presets/TelkPresetUAccess.h"

#include <ostream>

namespace morvetta::render
{

// The renderer's way into the preset library: list it, or load one preset by GROUP/NAME.
struct PresetSelection
{
    static void list (TelkPresetUAccess& library, std::ostream& out);

    // Fails, with the library's message also printed, when the preset cannot be loaded.
    static juce::Result load (TelkPresetUAccess& library, const juce::String& groupAndName);
};

} // namespace morvetta::render
