// Writes the files the packages carry beside the binaries, from the code itself: the
// musicians' manual with its generated parts, the renderer's manual page and the icons.

#include "docs/AppIcon.h"
#include "docs/GeneratedSections.h"
#include "docs/ManualControls.h"
#include "editor/MorvettaAudioProcessorEditor.h"
#include "presets/PresetMessages.h"
#include "render/RenderManPage.h"

#include <iostream>

namespace
{
using namespace morvetta;

// The name the packages install the renderer under.
const juce::String installedRendererName ("morvetta-render");

// Creates missing parent folders and writes UTF-8 without a byte order mark and with "\n" line
// ends, so the output is the same on every platform.
bool writeText (const juce::File& file, const juce::String& text)
{
    return file.getParentDirectory().createDirectory() && file.replaceWithText (text, false, false, "\n");
}

bool writeIcon (const juce::File& file, int size)
{
    file.getParentDirectory().createDirectory();
    // A juce::FileOutputStream opens an existing file at its end, so a new icon would be appended
    // to the old one.
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    return out.openedOk() && png.writeImageToStream (docs::drawAppIcon (size), out);
}

// Builds the manual in memory and writes the target last, so a failed check or a missing section
// leaves an earlier manual untouched.
juce::Result writeManual (const juce::File& manualTemplate, const juce::File& target, const render::RenderCommandLine& commandLine)
{
    auto manual = manualTemplate.loadFileAsString();
    // The library's messages are printed, never shown in a window.
    PresetMessages::ConsoleHandler console;
    // In place before the processor is made and, being destroyed in reverse order, still there
    // when the editor and then the processor go.
    const PresetMessages::ScopedHandler printed (console);
    MorvettaAudioProcessor processor;
    MorvettaAudioProcessorEditor editor (processor);
    docs::ManualCorrections corrections;
    const auto controls = docs::manualControls (editor.getMainPanel(), processor, corrections);
    // Has to follow manualControls, which is handed the corrections while it builds the text.
    if (const auto checked = corrections.check(); checked.failed())
        return checked;

    // Both replacements work on the same string, one after the other; the first that fails ends
    // the function, with the template's path put before the reason.
    for (const auto& [name, content] : { std::pair { juce::String ("controls"), controls },
                                         std::pair { juce::String ("renderer options"), docs::manualRendererOptions (commandLine) } })
        if (auto replaced = docs::replaceGeneratedSection (manual, name, content); replaced.failed())
            return juce::Result::fail (manualTemplate.getFullPathName() + ": " + replaced.getErrorMessage());

    return writeText (target, manual) ? juce::Result::ok() : juce::Result::fail ("cannot write " + target.getFullPathName());
}

// Stops at the first failure; files written before it stay in the folder.
juce::Result writeAll (const juce::File& folder, const juce::File& manualTemplate, const juce::String& version, const juce::Array<int>& iconSizes)
{
    // Shared by the manual and the manual page, so both describe the same options.
    const render::RenderCommandLine commandLine (installedRendererName);

    if (auto manual = writeManual (manualTemplate, folder.getChildFile ("MANUAL.md"), commandLine); manual.failed())
        return manual;

    const auto manPage = folder.getChildFile (installedRendererName + ".1");
    if (! writeText (manPage, render::renderManPage (commandLine, version)))
        return juce::Result::fail ("cannot write " + manPage.getFullPathName());

    for (const auto size : iconSizes)
    {
        // A size of 48 gives icons/hicolor/48x48/apps/morvetta.png.
        const auto icon = folder.getChildFile ("icons/hicolor/" + juce::String (size) + "x" + juce::String (size) + "/apps/morvetta.png");
        if (! writeIcon (icon, size))
            return juce::Result::fail ("cannot write " + icon.getFullPathName());
    }
    return juce::Result::ok();
}
} // namespace

int main (int argc, char** argv)
{
    // The program name, three fixed arguments and at least one icon size make five.
    if (argc < 5)
    {
        std::cerr << "usage: " << argv[0] << " OUTPUT_FOLDER MANUAL_TEMPLATE VERSION ICON_SIZE...\n";
        return 2;
    }

    // Has to outlive writeAll, which creates an editor and draws images.
    const juce::ScopedJuceInitialiser_GUI juce;
    juce::Array<int> iconSizes;
    for (int i = 4; i < argc; ++i)
        iconSizes.add (juce::String (argv[i]).getIntValue());

    // Relative paths count from the working directory; getChildFile takes an absolute one as it
    // is.
    const auto here = juce::File::getCurrentWorkingDirectory();
    const auto written = writeAll (here.getChildFile (argv[1]), here.getChildFile (argv[2]), argv[3], iconSizes);
    if (written.failed())
        std::cerr << "MorvettaDocs: " << written.getErrorMessage() << std::endl;
    return written.wasOk() ? 0 : 1;
}
