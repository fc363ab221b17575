/*
 * Lists the preset library or loads one preset from it. The result of a load is judged by whether
 * the library showed a warning meanwhile, so load listens through a message handler of its own.
 */
#include "render/PresetSelection.h"

#include "presets/PresetMessages.h"
#include "render/RenderMessages.h"

namespace morvetta::render
{

namespace
{
// Prints the library's messages as the console handler does, and remembers that one came.
class WarningWatch : public PresetMessages::ConsoleHandler
{
public:
    void showWarning (const juce::String& title, const juce::String& message) override
    {
        warned = true;
        ConsoleHandler::showWarning (title, message);
    }

    bool warned = false;
};
} // namespace

void PresetSelection::list (TelkPresetUAccess& library, std::ostream& out)
{
    for (auto group : library.scanAvailableGroups())
    {
        out << group << "\n";
        for (const auto& name : library.getPresetsForGroup (group))
            out << "  " << group << "/" << name << "\n";
    }
}

juce::Result PresetSelection::load (TelkPresetUAccess& library, const juce::String& groupAndName)
{
    // The handler has to be in place before loadPreset runs, and watch is declared first so that
    // it outlives the scope that refers to it.
    WarningWatch watch;
    const PresetMessages::ScopedHandler watching (watch);
    // Only the first slash separates: "A/B/C" means group "A" and name "B/C".
    library.loadPreset (groupAndName.upToFirstOccurrenceOf ("/", false, false), groupAndName.fromFirstOccurrenceOf ("/", false, false));

    if (watch.warned)
        return juce::Result::fail ("could not load the preset " + quoted (groupAndName) + " (--list-presets shows the library)");

    return juce::Result::ok();
}

} // namespace morvetta::render
