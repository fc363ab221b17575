/*
 * Carries one render from the arguments to the exit code: it parses them, checks the targets, gets
 * the input and brings it to the render's rate, sets up the processor, renders, and writes the
 * audio and the optional plot. A Renderer holds the settings and the two streams that these steps
 * share. Steps that can be refused hand back a juce::Result, and a failed one ends the run with a
 * message on the error stream and exit code 1. The order counts: checks come before the work they
 * can spare, and the preset goes in before single parameters.
 */
#include "render/RenderProgram.h"

#include "presets/PresetMessages.h"
#include "processor/MorvettaAudioProcessor.h"
#include "render/DemoPhrase.h"
#include "render/OfflineRenderer.h"
#include "render/ParameterTexts.h"
#include "render/PresetSelection.h"
#include "render/ProgressBar.h"
#include "render/RenderCommandLine.h"
#include "render/RenderFiles.h"
#include "render/RenderMessages.h"
#include "render/WaveformPlot.h"

namespace morvetta::render
{

namespace
{
// The help of --sample-rate names this rate in its text, so the two change together.
constexpr double demoSampleRate = 48000.0;
// Renders shorter than this finish before a bar would be worth drawing.
constexpr double progressFromSeconds = 20.0;

// Without --output, /takes/drum.flac renders to /takes/drum-morvetta.wav: beside the input, and
// WAV whatever the input's format. Both checkTargets and render ask here, so the file checked is
// the file written.
juce::File outputOf (const RenderSettings& settings)
{
    if (settings.output != juce::File())
        return settings.output;

    if (settings.input == juce::File())
        return juce::File::getCurrentWorkingDirectory().getChildFile ("demo-out.wav");

    return settings.input.getSiblingFile (settings.input.getFileNameWithoutExtension() + "-morvetta.wav");
}

// Before anything is read or rendered: neither the render nor the plot may land on the input.
juce::Result checkTargets (const RenderSettings& settings)
{
    if (auto spared = RenderFiles::checkNotInput (outputOf (settings), settings.input, "--output"); spared.failed())
        return spared;

    // The plot is compared with the input only here, as WaveformPlot::save is not told what the
    // input was.
    return RenderFiles::checkNotInput (settings.plot, settings.input, "--plot");
}

// The demo phrase, or the input file with a warning when it ends before its header says.
juce::Result readInput (const RenderSettings& settings, RenderFiles& files, RenderFiles::Audio& input, std::ostream& err)
{
    if (settings.input == juce::File())
    {
        // The phrase is made at the requested rate straight away, so run finds both rates equal
        // and does not resample it.
        input.sampleRate = settings.sampleRate.value_or (demoSampleRate);
        input.samples = DemoPhrase::synthesise (input.sampleRate);
        return juce::Result::ok();
    }

    if (auto read = files.read (settings.input, input); read.failed())
        return read;

    // A render of the tail alone would look like a render of the file.
    if (input.samples.getNumSamples() == 0)
        return juce::Result::fail ("no audio in " + settings.input.getFullPathName());

    if (input.endsEarly())
        err << "input ends early: " << input.samples.getNumSamples() << " of " << input.framesClaimed << " frames" << std::endl;

    // Resampling from a rate the engine refuses would make up or drop absurd amounts.
    if (! engineSampleRates.contains (input.sampleRate))
        return juce::Result::fail (settings.input.getFullPathName() + " is at " + shown (input.sampleRate) + " Hz; the renderer takes files at sample rates "
                                   + engineSampleRates.describe());

    return juce::Result::ok();
}

// Good for one run: parse writes into settings, so a second run would start from the first one's
// values. The streams are held by reference and must outlive the object.
class Renderer
{
public:
    Renderer (const juce::String& programName, std::ostream& outStream, std::ostream& errStream)
        : commandLine (programName), out (outStream), err (errStream)
    {
    }

    int run (const juce::StringArray& arguments);

private:
    // Returns the exit code, so that a caller can report and leave in one statement.
    int fail (const juce::String& message) const
    {
        err << commandLine.getProgramName() << ": " << message << std::endl;
        return 1;
    }

    int render (MorvettaAudioProcessor& processor, const RenderFiles::Audio& input, double sampleRate, RenderFiles& files);

    const RenderCommandLine commandLine;
    RenderSettings settings;
    std::ostream& out;
    std::ostream& err;
};

int Renderer::run (const juce::StringArray& arguments)
{
    if (auto parsed = commandLine.parse (arguments, settings); parsed.failed())
        return fail (parsed.getErrorMessage());

    // Comes before any look at files, so help works whatever input or output is named.
    if (settings.helpWanted)
    {
        out << commandLine.usage();
        return 0;
    }

    if (auto targets = checkTargets (settings); targets.failed())
        return fail (targets.getErrorMessage());

    RenderFiles files;
    RenderFiles::Audio input;
    if (auto read = readInput (settings, files, input, err); read.failed())
        return fail (read.getErrorMessage());

    const double sampleRate = settings.sampleRate.value_or (input.sampleRate);
    // The length is taken in seconds at the input's own rate, so it holds for any target rate:
    // 96000 frames at 48000 Hz are 2 s. This has to come before the resampling, which already
    // allocates a buffer for the new rate.
    if (auto possible = OfflineRenderer::check (sampleRate, input.samples.getNumSamples() / input.sampleRate, settings.tailSeconds); possible.failed())
        return fail (possible.getErrorMessage());

    // Only the samples change; input.sampleRate keeps the file's rate. From here on sampleRate is
    // the one that fits input.samples.
    if (sampleRate != input.sampleRate)
        input.samples = RenderFiles::resample (input.samples, input.sampleRate, sampleRate);

    // The library's messages are printed, never shown in a window.
    PresetMessages::ConsoleHandler console;
    // Installed before the processor is made and, as locals go in reverse order, removed after it
    // is gone. The handler itself outlives both.
    const PresetMessages::ScopedHandler printed (console);
    MorvettaAudioProcessor processor;
    auto& library = *processor.getPresetSystem()->getUIAccess();

    // The library is reached through the processor, so the list has to wait until one exists.
    if (settings.presetListWanted)
    {
        PresetSelection::list (library, out);
        return 0;
    }

    // Loaded before the --set values, which are meant to change the preset and would otherwise be
    // overwritten by it.
    if (settings.preset.isNotEmpty())
        if (auto loaded = PresetSelection::load (library, settings.preset); loaded.failed())
            return fail (loaded.getErrorMessage());

    const ParameterTexts parameterTexts (processor);
    // Applied in command-line order, so of two values for the same ID the later one is applied
    // last.
    for (const auto& [id, text] : settings.parameterTexts)
        if (auto applied = parameterTexts.apply (id, text); applied.failed())
            return fail (applied.getErrorMessage());

    if (settings.seed)
        processor.seedRandom (*settings.seed);
    settings.engine.applyTo (processor);

    return render (processor, input, sampleRate, files);
}

int Renderer::render (MorvettaAudioProcessor& processor, const RenderFiles::Audio& input, double sampleRate, RenderFiles& files)
{
    // Divides by the render's rate, as the samples are already resampled. An input of 16 s with a
    // 5 s tail makes 21 s and gets a bar; 15 s with the same tail makes exactly 20 s and does not.
    const bool longRender = input.samples.getNumSamples() / sampleRate + settings.tailSeconds > progressFromSeconds;
    ProgressBar bar;
    // Stays empty for a short render. The function set below refers to bar, which lives until this
    // method returns and so outlasts the render call.
    OfflineRenderer::Progress progress;
    if (longRender)
        progress = [&bar] (double done)
        { bar.show (done); };

    const auto output = OfflineRenderer::render (processor, input.samples, sampleRate, settings.blockSize, settings.tailSeconds, progress, settings.transport);

    const auto target = outputOf (settings);
    if (auto written = files.write (target, output, sampleRate, settings.input); written.failed())
        return fail (written.getErrorMessage());
    out << "wrote " << target.getFullPathName() << " (" << juce::String (output.getNumSamples() / sampleRate, 2) << " s at " << sampleRate << " Hz)" << std::endl;

    // The audio file is already in place here, so a plot that fails gives exit code 1 but leaves
    // the render behind.
    if (settings.plot != juce::File())
    {
        // Both buffers are at sampleRate by now, which is why one rate is enough for the drawing.
        if (auto saved = WaveformPlot::save (WaveformPlot::draw (input.samples, output, sampleRate), settings.plot); saved.failed())
            return fail (saved.getErrorMessage());
        out << "drew " << settings.plot.getFullPathName() << std::endl;
    }

    return 0;
}
} // namespace

// Each call makes a fresh Renderer, so no settings carry over. Only running out of memory is
// caught; other exceptions pass on to the caller.
int runRenderer (const juce::String& programName, const juce::StringArray& arguments, std::ostream& out, std::ostream& err)
{
    try
    {
        return Renderer (programName, out, err).run (arguments);
    }
    catch (const std::bad_alloc&)
    {
        // Uses the parameter for the name, since the Renderer and its command line are already
        // destroyed when this handler runs.
        err << programName << ": not enough memory for this render" << std::endl;
        return 1;
    }
}

} // namespace morvetta::render
