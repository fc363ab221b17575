// Renders an audio file, or a built-in demo phrase, through Morvetta as a host would.
#include "presets/StrictUtf8.h"
#include "render/RenderCommandLine.h"
#include "render/RenderProgram.h"

#include <juce_events/juce_events.h>

#include <iostream>

int main (int argc, char* argv[])
{
    using namespace morvetta::render;
    const juce::ScopedJuceInitialiser_GUI juce;

    // The program name is outside bytes too; a malformed one is not worth showing.
    const auto invokedAs = argc > 0 ? StrictUtf8::toString (argv[0]) : std::nullopt;
    const auto programName = invokedAs.has_value() ? juce::File (*invokedAs).getFileName() : juce::String ("MorvettaRender");

    juce::StringArray arguments;
    if (auto read = RenderCommandLine::readArguments (argc, argv, arguments); read.failed())
    {
        std::cerr << programName << ": " << read.getErrorMessage() << std::endl;
        return 1;
    }

    return runRenderer (programName, arguments, std::cout, std::cerr);
}
