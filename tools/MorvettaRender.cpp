// Renders an audio file, or a built-in demo phrase, through Morvetta as a host would.
#include "presets/PresetMessages.h"
#include "processor/MorvettaAudioProcessor.h"
#include "render/DemoPhrase.h"
#include "render/OfflineRenderer.h"
#include "render/ParameterTexts.h"
#include "render/PresetSelection.h"
#include "render/ProgressBar.h"
#include "render/RenderCommandLine.h"
#include "render/RenderFiles.h"
#include "render/WaveformPlot.h"

#include <iostream>

namespace
{
using namespace morvetta::render;

constexpr double demoSampleRate = 48000.0;
// Renders shorter than this finish before a bar would be worth drawing.
constexpr double progressFromSeconds = 20.0;

int fail (const RenderCommandLine& commandLine, const juce::String& message)
{
    std::cerr << commandLine.getProgramName() << ": " << message << std::endl;
    return 1;
}

juce::File defaultOutput (const RenderSettings& settings)
{
    if (settings.input == juce::File())
        return juce::File::getCurrentWorkingDirectory().getChildFile ("demo-out.wav");

    return settings.input.getSiblingFile (settings.input.getFileNameWithoutExtension() + "-morvetta.wav");
}

int run (const juce::String& programName, const juce::StringArray& arguments)
{
    const RenderCommandLine commandLine (programName);
    RenderSettings settings;

    if (auto parsed = commandLine.parse (arguments, settings); parsed.failed())
        return fail (commandLine, parsed.getErrorMessage());

    if (settings.helpWanted)
    {
        std::cout << commandLine.usage();
        return 0;
    }

    RenderFiles files;
    RenderFiles::Audio input;
    if (settings.input == juce::File())
    {
        input.sampleRate = settings.sampleRate.value_or (demoSampleRate);
        input.samples = DemoPhrase::synthesise (input.sampleRate);
    }
    else if (auto read = files.read (settings.input, input); read.failed())
    {
        return fail (commandLine, read.getErrorMessage());
    }

    const double sampleRate = settings.sampleRate.value_or (input.sampleRate);
    if (sampleRate != input.sampleRate)
        input.samples = RenderFiles::resample (input.samples, input.sampleRate, sampleRate);

    // The library's messages are printed, never shown in a window.
    PresetMessages::ConsoleHandler console;
    const PresetMessages::ScopedHandler printed (console);
    MorvettaAudioProcessor processor;
    auto& library = *processor.getPresetSystem()->getUIAccess();

    if (settings.presetListWanted)
    {
        PresetSelection::list (library, std::cout);
        return 0;
    }

    if (settings.preset.isNotEmpty())
        if (auto loaded = PresetSelection::load (library, settings.preset); loaded.failed())
            return fail (commandLine, loaded.getErrorMessage());

    const ParameterTexts parameterTexts (processor);
    for (const auto& [id, text] : settings.parameterTexts)
        if (auto applied = parameterTexts.apply (id, text); applied.failed())
            return fail (commandLine, applied.getErrorMessage());

    if (settings.seed)
        processor.seedRandom (*settings.seed);

    const bool longRender = input.samples.getNumSamples() / sampleRate + settings.tailSeconds > progressFromSeconds;
    ProgressBar bar;
    OfflineRenderer::Progress progress;
    if (longRender)
        progress = [&bar] (double done)
        { bar.show (done); };

    const auto output = OfflineRenderer::render (processor, input.samples, sampleRate, settings.blockSize, settings.tailSeconds, progress, settings.transport);

    const auto target = settings.output == juce::File() ? defaultOutput (settings) : settings.output;
    if (auto written = files.write (target, output, sampleRate, settings.input); written.failed())
        return fail (commandLine, written.getErrorMessage());
    std::cout << "wrote " << target.getFullPathName() << " (" << juce::String (output.getNumSamples() / sampleRate, 2) << " s at " << sampleRate << " Hz)" << std::endl;

    if (settings.plot != juce::File())
    {
        if (auto saved = WaveformPlot::save (WaveformPlot::draw (input.samples, output, sampleRate), settings.plot); saved.failed())
            return fail (commandLine, saved.getErrorMessage());
        std::cout << "drew " << settings.plot.getFullPathName() << std::endl;
    }

    return 0;
}
} // namespace

int main (int argc, char* argv[])
{
    const juce::ScopedJuceInitialiser_GUI juce;
    juce::StringArray arguments;
    for (int i = 1; i < argc; ++i)
        arguments.add (juce::String::fromUTF8 (argv[i]));

    return run (juce::File (juce::String::fromUTF8 (argv[0])).getFileName(), arguments);
}
