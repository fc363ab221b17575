// Measures built plug-ins as a host runs them, through JUCE's hosting classes: this tree's
// Morvetta VST3, optionally an earlier build of it, and ZamGrains (LV2) as a peer. Rounds
// alternate the plug-ins, so every ratio compares figures of the same run.

#include "HeapInUse.h"
#include "HostedTrack.h"
#include "host/PluginLoader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace
{
constexpr double sampleRate = 48000.0;
// Used just for the third memory figure in reportMemory. Tracks are loaded and timed at 48 kHz,
// and the block counts are derived from that rate.
constexpr double highSampleRate = 192000.0;
// Set by --block before anything is loaded.
int blockSize = 512;

// The defaults here are repeated in the usage text, so a change to one needs the same change in
// the other. An empty oldBundle means that no earlier build is measured.
struct Options
{
    juce::String newBundle { MORVETTA_VST3_BUNDLE };
    juce::String oldBundle;
    juce::String zamGrainsUri { "urn:zamaudio:ZamGrains" };
    int rounds = 7;
    double seconds = 10.0;
    double warmUpSeconds = 2.0;
    int sessionInstances = 32;
};

const char* const usage =
    "usage: MorvettaHostBenchmark [--new VST3] [--old VST3] [--zamgrains URI] [--rounds N]\n"
    "                             [--seconds S] [--warm-up S] [--instances N] [--block N]\n"
    "  --new        this tree's Morvetta VST3 bundle (default: the build's)\n"
    "  --old        an earlier Morvetta VST3 bundle, measured in the same rounds\n"
    "  --zamgrains  ZamGrains' LV2 URI (default urn:zamaudio:ZamGrains)\n"
    "  --rounds     rounds, each measuring every plug-in and case once (default 7)\n"
    "  --seconds    seconds of noise timed per round (default 10)\n"
    "  --warm-up    seconds of noise processed untimed before each (default 2)\n"
    "  --instances  instances in the DAW session (default 32)\n"
    "  --block      samples per block (default 512; live players use 32 to 128)\n"
    "Pin it to one core with taskset.\n";

// Reads the arguments as pairs of option and value, and throws with the usage text at anything it
// cannot take. The block size goes to the global blockSize instead of the returned Options, so
// this has to run before a plug-in is loaded or a buffer is sized.
Options parseOptions (int argc, char* argv[])
{
    Options options;

    for (auto index = 1; index < argc; ++index)
    {
        const juce::String option (argv[index]);

        if (option == "--help")
        {
            std::fputs (usage, stdout);
            std::exit (0);
        }

        // Apart from --help, handled above, an option needs a value after it. A last argument
        // standing alone therefore fails here, before its name is looked at, which is why the
        // message covers both causes.
        if (index + 1 >= argc)
            throw std::runtime_error ("unknown option or missing value: " + option.toStdString() + "\n" + usage);

        const juce::String value (argv[++index]);

        if (option == "--new")
            options.newBundle = value;
        else if (option == "--old")
            options.oldBundle = value;
        else if (option == "--zamgrains")
            options.zamGrainsUri = value;
        else if (option == "--rounds")
            options.rounds = value.getIntValue();
        else if (option == "--seconds")
            options.seconds = value.getDoubleValue();
        else if (option == "--warm-up")
            options.warmUpSeconds = value.getDoubleValue();
        else if (option == "--instances")
            options.sessionInstances = value.getIntValue();
        else if (option == "--block")
            blockSize = value.getIntValue();
        else
            throw std::runtime_error ("unknown option: " + option.toStdString() + "\n" + usage);
    }

    // JUCE reads text that does not start with a number as 0, so "--rounds many" is turned away
    // here as well. Later code relies on these bounds: at least one round keeps median from
    // getting an empty list, and blockSize is a divisor. The warm-up alone may be zero.
    if (options.rounds < 1 || options.seconds <= 0.0 || options.warmUpSeconds < 0.0 || options.sessionInstances < 1 || blockSize < 1)
        throw std::runtime_error (std::string ("rounds, seconds, instances and block must be positive\n") + usage);

    return options;
}

// A parameter of the hosted plug-in by its name, and the text the plug-in shows for it.
struct Setting
{
    juce::String name;
    juce::String text;
};

// Cases are told apart by address, not by name: Plugin and Measurement point to the constants
// below, and find compares those pointers. A copy of a Case would not be found.
struct Case
{
    juce::String name;
    std::vector<Setting> settings;
};

const Case defaults { "defaults", {} };
const Case worstCase { "worst case", { { "Grain Rate", "5" }, { "Density", "2.0" }, { "Algorithm", "Smooth Rand" } } };

struct Plugin
{
    juce::String label;
    PluginLoader::Binary binary;
    // A mono plug-in runs as one instance per channel of the stereo track.
    int instancesPerTrack;
    std::vector<const Case*> cases;
};

// Builds the list in the order in which rows are printed. The reports look measurements up by the
// labels "new", "old" and "ZamGrains", and rely on "new" having both cases and ZamGrains its
// defaults, so labels and cases must change together with reportSingles.
std::vector<Plugin> pluginsToMeasure (const Options& options)
{
    std::vector<Plugin> plugins { { "new", { PluginLoader::Format::vst3, options.newBundle, {} }, 1, { &defaults, &worstCase } } };

    if (options.oldBundle.isNotEmpty())
        plugins.push_back ({ "old", { PluginLoader::Format::vst3, options.oldBundle, {} }, 1, { &defaults, &worstCase } });

    plugins.push_back ({ "ZamGrains", { PluginLoader::Format::lv2, options.zamGrainsUri, {} }, 2, { &defaults } });
    return plugins;
}

// Loads one instance and prepares it at the given rate and the global block size, ready for
// processBlock. A loader failure becomes an exception that carries the plug-in's label, so callers
// never get a null instance.
std::unique_ptr<juce::AudioPluginInstance> loadPrepared (const Plugin& plugin, double rate)
{
    juce::String error;
    auto instance = PluginLoader::instantiate (plugin.binary, rate, blockSize, error);

    if (instance == nullptr)
        throw std::runtime_error ((plugin.label + ": " + error).toStdString());

    instance->prepareToPlay (rate, blockSize);
    return instance;
}

// Returns the first parameter whose name matches exactly. The reference belongs to the instance
// and is valid no longer than it. A missing name throws, so that a renamed parameter stops the
// benchmark instead of leaving a case at its defaults.
juce::AudioProcessorParameter& findParameter (juce::AudioPluginInstance& instance, const juce::String& name)
{
    for (auto* parameter : instance.getParameters())
        if (parameter->getName (256) == name)
            return *parameter;

    throw std::runtime_error (("no parameter named " + name + " in " + instance.getName()).toStdString());
}

// The plug-in shows the very text asked for, or the same number.
bool shows (const juce::AudioProcessorParameter& parameter, const juce::String& text)
{
    const auto shown = parameter.getCurrentValueAsText();
    // The number comparison lets "5" match a shown "5.00". It is limited to texts of digits and
    // points because words read as 0: without that limit "Smooth Rand" would equal any other
    // wording that also reads as 0.
    return shown == text || (text.containsOnly ("0123456789.") && shown.getDoubleValue() == text.getDoubleValue());
}

// Loads the instances of one track, applies the case's settings and proves that they took effect
// before handing the track over. Any mismatch throws, so a figure is never printed for settings
// other than those named.
HostedTrack makeTrack (const Plugin& plugin, const Case& setup, juce::int64 noiseSeed)
{
    std::vector<std::unique_ptr<juce::AudioPluginInstance>> instances;
    // With two channels, a stereo plug-in has 2 / 1 = 2 channels for its one instance and a mono
    // plug-in 2 / 2 = 1 for each of two. The check below holds every instance to that layout,
    // since HostedTrack hands out channels by the same division.
    const auto channelsEach = HostedTrack::numChannels / plugin.instancesPerTrack;

    for (auto index = 0; index < plugin.instancesPerTrack; ++index)
    {
        auto instance = loadPrepared (plugin, sampleRate);

        if (instance->getTotalNumInputChannels() != channelsEach || instance->getTotalNumOutputChannels() != channelsEach)
            throw std::runtime_error ((plugin.label + " does not have " + juce::String (channelsEach) + " channels in and out").toStdString());

        for (const auto& setting : setup.settings)
        {
            auto& parameter = findParameter (*instance, setting.name);
            // The plug-in itself turns the text into its normalised 0 to 1 value, so the cases can
            // be written in the units a user sees, without knowing the parameter's range.
            parameter.setValueNotifyingHost (parameter.getValueForText (setting.text));
        }

        instances.push_back (std::move (instance));
    }

    // The plug-in takes the settings with the next block it processes.
    HostedTrack track (std::move (instances), blockSize, noiseSeed);
    // The time this block returns is dropped. The block is run just to let the settings arrive
    // before the check below reads them back.
    track.processBlock();

    for (auto& instance : track.getInstances())
        for (const auto& setting : setup.settings)
            if (! shows (findParameter (*instance, setting.name), setting.text))
                throw std::runtime_error ((plugin.label + ": " + setting.name + " shows " + findParameter (*instance, setting.name).getCurrentValueAsText() + ", not " + setting.text).toStdString());

    return track;
}

// Passes a result through unchanged, or throws. A division by a zero time gives infinity, and
// taking off the clock's cost can push a very short time to zero or below. Stopping there keeps
// such values out of the medians and ratios.
double figure (double value)
{
    if (! std::isfinite (value) || value <= 0.0)
        throw std::runtime_error ("a figure is not finite and positive: " + std::to_string (value));

    return value;
}

// Takes its values by copy, because sorting must not disturb the order of rounds that the caller
// prints. Seven values give the one at index 3; four give the mean of those at 1 and 2. The list
// must not be empty.
double median (std::vector<double> values)
{
    std::sort (values.begin(), values.end());
    const auto middle = values.size() / 2;
    return figure (values.size() % 2 == 1 ? values[middle] : 0.5 * (values[middle - 1] + values[middle]));
}

// Heap growth for creating and preparing one more hosted instance of each Morvetta build.
void reportMemory (const std::vector<Plugin>& plugins)
{
    std::printf ("Memory per hosted instance: heap growth (mallinfo2 uordblks + hblkhd) for creating + prepareToPlay\n");
    std::printf ("%-10s %28s %16s %16s\n", "plug-in", "48 kHz, first (with module)", "48 kHz, another", "192 kHz, another");

    for (const auto& plugin : plugins)
    {
        if (plugin.instancesPerTrack != 1)
            continue;

        // Holds the earlier instances while the next is measured. If they were released, the next
        // could reuse their heap blocks and its growth would come out too small. They go before
        // the next plug-in's turn.
        std::vector<std::unique_ptr<juce::AudioPluginInstance>> kept;
        std::vector<double> mebibytes;

        for (const auto rate : { sampleRate, sampleRate, highSampleRate })
        {
            const auto before = heapInUse();
            kept.push_back (loadPrepared (plugin, rate));
            // Both readings become double before the subtraction: they are unsigned, so a
            // shrinking heap would otherwise wrap to a huge growth. As a negative number it is
            // stopped by figure.
            mebibytes.push_back (figure ((static_cast<double> (heapInUse()) - static_cast<double> (before)) / (1024.0 * 1024.0)));
        }

        std::printf ("%-10s %24.2f MiB %12.2f MiB %12.2f MiB\n", plugin.label.toRawUTF8(), mebibytes[0], mebibytes[1], mebibytes[2]);
    }

    std::printf ("\n");
}

// One plug-in and case: a single track, or a DAW session of many processed in turn.
struct Measurement
{
    // Points into the vector made by pluginsToMeasure, which must therefore outlive the
    // measurements and not be resized while they exist.
    const Plugin* plugin;
    const Case* setup;
    bool session;
    std::vector<HostedTrack> tracks;
    // CPU seconds per track for the timed span, one figure per round.
    std::vector<double> secondsPerTrack;
    // A session's first track alone, right before and after the session: the mean of the
    // two, per round.
    std::vector<double> loneSeconds;
};

std::vector<Measurement> measurementsFor (const std::vector<Plugin>& plugins, int sessionInstances)
{
    std::vector<Measurement> measurements;

    // Singles come first and sessions after them. runRounds splits the list at the first session,
    // so this outer loop must stay outermost.
    for (const auto session : { false, true })
        for (const auto& plugin : plugins)
            for (const auto* setup : plugin.cases)
            {
                if (session && plugin.instancesPerTrack != 1)
                    continue;

                Measurement measurement { &plugin, setup, session, {}, {}, {} };

                // Seeds count from 1 within each measurement. Every plug-in's single track thus
                // hears the same noise as the others, while the 32 tracks of a session each hear
                // their own.
                for (auto track = 0; track < (session ? sessionInstances : 1); ++track)
                    measurement.tracks.push_back (makeTrack (plugin, *setup, track + 1));

                measurements.push_back (std::move (measurement));
            }

    return measurements;
}

// The first count tracks are processed in turn, block by block, as a host does; returns
// the CPU seconds per track of the timed blocks.
double measureTracks (std::vector<HostedTrack>& tracks, size_t count, int warmUpBlocks, int timedBlocks)
{
    // Starting the noise over gives each call the same samples as the call before, so rounds
    // differ in timing and not in input.
    for (size_t track = 0; track < count; ++track)
        tracks[track].restartNoise();

    for (auto block = 0; block < warmUpBlocks; ++block)
        for (size_t track = 0; track < count; ++track)
            tracks[track].processBlock();

    // Only the time inside the plug-ins is summed. With 32 tracks that cost 1.6 CPU seconds
    // together, the result is 1.6 / 32 = 0.05 per track.
    auto seconds = 0.0;

    for (auto block = 0; block < timedBlocks; ++block)
        for (size_t track = 0; track < count; ++track)
            seconds += tracks[track].processBlock();

    return seconds / static_cast<double> (count);
}

void measureRound (Measurement& measurement, int warmUpBlocks, int timedBlocks)
{
    auto& tracks = measurement.tracks;

    if (! measurement.session)
    {
        measurement.secondsPerTrack.push_back (measureTracks (tracks, 1, warmUpBlocks, timedBlocks));
        return;
    }

    // Timing the lone track on both sides of the session evens out a steady drift in the machine's
    // speed: 1.0 s before and 1.2 s after give 1.1 s, about what it would have cost in the middle.
    const auto before = measureTracks (tracks, 1, warmUpBlocks, timedBlocks);
    measurement.secondsPerTrack.push_back (measureTracks (tracks, tracks.size(), warmUpBlocks, timedBlocks));
    measurement.loneSeconds.push_back (0.5 * (before + measureTracks (tracks, 1, warmUpBlocks, timedBlocks)));
}

// The single instances run one after another, then the sessions, each group in an order
// rotated per round: the plug-ins compared run close together in time on a shared machine.
void runRounds (std::vector<Measurement>& measurements, const Options& options, int timedBlocks)
{
    const auto warmUpBlocks = static_cast<int> (std::ceil (options.warmUpSeconds * sampleRate / blockSize));
    const auto firstSession = std::find_if (measurements.begin(), measurements.end(), [] (const auto& measurement)
                                            { return measurement.session; });

    for (auto round = 0; round < options.rounds; ++round)
        for (const auto& [begin, end] : { std::pair (measurements.begin(), firstSession), std::pair (firstSession, measurements.end()) })
        {
            const auto count = end - begin;

            for (auto index = 0; index < count; ++index)
            {
                // With three measurements, round 0 runs 0, 1, 2 and round 1 runs 1, 2, 0, so no
                // plug-in keeps the same place in the order. An empty group never reaches the
                // remainder, as its loop does not run.
                measureRound (*(begin + (index + round) % count), warmUpBlocks, timedBlocks);
                // The plug-ins' own messages, posted while they process, are delivered between measurements.
                juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
            }
        }
}

// Looks among the single tracks alone and returns null when there is none, which happens for "old"
// if no earlier build was given. The pointer is into the vector passed in.
const Measurement* find (const std::vector<Measurement>& measurements, const juce::String& label, const Case& setup)
{
    for (const auto& measurement : measurements)
        if (measurement.plugin->label == label && measurement.setup == &setup && ! measurement.session)
            return &measurement;

    return nullptr;
}

// One factor per round, higher being faster: 10 s of audio that took 0.05 CPU seconds gives 200.
// For ZamGrains the seconds hold both mono instances, so the factor is for a whole stereo track.
std::vector<double> realtimeFactors (const Measurement& measurement, double timedSeconds)
{
    std::vector<double> factors;

    for (const auto seconds : measurement.secondsPerTrack)
        factors.push_back (figure (timedSeconds / seconds));

    return factors;
}

// Here lower is faster, unlike the realtime factors: 0.0469 s over 938 blocks is 50 microseconds
// per block.
std::vector<double> microsecondsPerBlock (const std::vector<double>& secondsPerRound, int timedBlocks)
{
    std::vector<double> costs;

    for (const auto seconds : secondsPerRound)
        costs.push_back (figure (1.0e6 * seconds / timedBlocks));

    return costs;
}

// Pairs the values by index, so both lists must hold the same rounds in the same order.
std::vector<double> ratios (const std::vector<double>& numerators, const std::vector<double>& denominators)
{
    std::vector<double> quotients;

    for (size_t round = 0; round < numerators.size(); ++round)
        quotients.push_back (figure (numerators[round] / denominators[round]));

    return quotients;
}

// The format is applied to the middle value and to each round's, so it must take exactly one
// double. Keep its width at 8 characters, or the columns no longer stand under
// printRoundHeading's.
void printRow (const char* label, const char* setup, const std::vector<double>& perRound, double middle, const char* format = " %8.1f")
{
    std::printf ("%-10s %-11s", label, setup);
    std::printf (format, middle);
    std::printf ("  |");

    for (const auto value : perRound)
        std::printf (format, value);

    std::printf ("\n");
}

void printRoundHeading (const char* figureName, int rounds)
{
    std::printf ("%-10s %-11s %8s  |", "plug-in", "case", figureName);

    for (auto round = 1; round <= rounds; ++round)
        std::printf (" %8s", ("round " + std::to_string (round)).c_str());

    std::printf ("\n");
}

// Each round's ratio, of figures measured a few milliseconds apart, and their median.
void printRatioRow (const char* label, const Case& setup, const std::vector<double>& numerators, const std::vector<double>& denominators)
{
    const auto perRound = ratios (numerators, denominators);
    printRow (label, setup.name.toRawUTF8(), perRound, median (perRound), " %8.3f");
}

void reportSingles (const std::vector<Measurement>& measurements, const Options& options, double timedSeconds)
{
    std::printf ("Single instances: x realtime (timed seconds / CPU seconds inside processBlock);\n"
                 "new/old, new/Zam: the ratios of each round's figures\n");
    printRoundHeading ("median", options.rounds);

    for (const auto& measurement : measurements)
        if (! measurement.session)
        {
            const auto factors = realtimeFactors (measurement, timedSeconds);
            printRow (measurement.plugin->label.toRawUTF8(), measurement.setup->name.toRawUTF8(), factors, median (factors));
        }

    // The results of find for "ZamGrains" and "new" are used without a null check, since
    // pluginsToMeasure adds both on every run. Just "old" is optional and tested.
    const auto zamGrainsFactors = realtimeFactors (*find (measurements, "ZamGrains", defaults), timedSeconds);
    const auto zamGrainsFactor = median (zamGrainsFactors);
    const auto* anyOld = find (measurements, "old", defaults);

    for (const auto* setup : { &defaults, &worstCase })
    {
        // The ratios divide realtime factors, so a value above 1 means that the new build is
        // faster.
        const auto newFactors = realtimeFactors (*find (measurements, "new", *setup), timedSeconds);

        if (const auto* old = find (measurements, "old", *setup))
            printRatioRow ("new/old", *setup, newFactors, realtimeFactors (*old, timedSeconds));

        printRatioRow ("new/Zam", *setup, newFactors, zamGrainsFactors);
    }

    std::printf ("\nMedians, x realtime (ZamGrains at its defaults in every case)\n");
    std::printf ("%-11s %9s %9s %10s %9s %14s\n", "case", "new", "old", "ZamGrains", "new/old", "new/ZamGrains");

    for (const auto* setup : { &defaults, &worstCase })
    {
        // This table divides medians, whereas the rows above take the median of each round's
        // ratio, and the two can differ. New factors 100, 200, 300 against old 100, 100, 300 give
        // round ratios 1, 2, 1 with median 1, but medians 200 / 100 = 2.
        const auto newFactor = median (realtimeFactors (*find (measurements, "new", *setup), timedSeconds));
        std::printf ("%-11s %9.1f", setup->name.toRawUTF8(), newFactor);

        if (anyOld != nullptr)
        {
            const auto oldFactor = median (realtimeFactors (*find (measurements, "old", *setup), timedSeconds));
            std::printf (" %9.1f %10.1f %9.3f", oldFactor, zamGrainsFactor, newFactor / oldFactor);
        }
        else
        {
            std::printf (" %9s %10.1f %9s", "-", zamGrainsFactor, "-");
        }

        std::printf (" %14.3f\n", newFactor / zamGrainsFactor);
    }
}

void reportSessions (const std::vector<Measurement>& measurements, const Options& options, int timedBlocks)
{
    std::printf ("\nDAW session: %d instances processed in turn block by block, CPU microseconds per instance per block;\n"
                 "single: the session's first instance alone, right before and after it (mean)\n",
                 options.sessionInstances);
    printRoundHeading ("median", options.rounds);

    for (const auto& session : measurements)
        if (session.session)
        {
            const auto sessionCosts = microsecondsPerBlock (session.secondsPerTrack, timedBlocks);
            const auto singleCosts = microsecondsPerBlock (session.loneSeconds, timedBlocks);
            printRow (session.plugin->label.toRawUTF8(), session.setup->name.toRawUTF8(), sessionCosts, median (sessionCosts));
            printRow ("  single", "", singleCosts, median (singleCosts));
            // These are ratios of costs, so above 1 means that an instance is slower within the
            // session than alone.
            printRatioRow ("  ratio", *session.setup, sessionCosts, singleCosts);
        }
}

void run (const Options& options)
{
    const auto plugins = pluginsToMeasure (options);
    // Rounded up to whole blocks, and the seconds are then worked out again from the blocks: 10 s
    // at block 512 is 937.5, so 938 blocks and about 10.005 s. Dividing by the requested 10 s
    // instead would skew the factors slightly.
    const auto timedBlocks = static_cast<int> (std::ceil (options.seconds * sampleRate / blockSize));
    const auto timedSeconds = timedBlocks * blockSize / sampleRate;

    std::printf ("Host benchmark: %.0f Hz, block %d, %.3f s of stereo noise (level 0.5, fixed seeds) per round, "
                 "%g s warm-up, %d rounds, medians\n",
                 sampleRate,
                 blockSize,
                 timedSeconds,
                 options.warmUpSeconds,
                 options.rounds);

    for (const auto& plugin : plugins)
        std::printf ("  %-10s %s%s\n", plugin.label.toRawUTF8(), plugin.binary.identifier.toRawUTF8(), plugin.instancesPerTrack > 1 ? " (dual mono: one instance per channel)" : "");

    std::printf ("  %s:", worstCase.name.toRawUTF8());

    for (const auto& setting : worstCase.settings)
        std::printf (" %s %s", setting.name.toRawUTF8(), setting.text.toRawUTF8());

    std::printf (" (each checked as the plug-in shows it)\n");
    std::printf ("  clock: an empty timed interval reads %.2f us; it is taken off each processBlock call's time (ZamGrains: two calls per block)\n\n",
                 1.0e6 * emptyIntervalSeconds());

    // Must come before the tracks are made: they load the same plug-ins, and the first column is
    // meant to include loading the module.
    reportMemory (plugins);

    auto measurements = measurementsFor (plugins, options.sessionInstances);
    runRounds (measurements, options, timedBlocks);
    reportSingles (measurements, options, timedSeconds);
    reportSessions (measurements, options, timedBlocks);
}
} // namespace

int main (int argc, char* argv[])
{
    try
    {
        const auto options = parseOptions (argc, argv);
        // Created after the options are read, so --help and wrong options end without starting
        // JUCE. The plug-ins live inside run, so they are gone before this is destroyed, also when
        // an exception is thrown.
        const juce::ScopedJuceInitialiser_GUI juce;
        run (options);
        return 0;
    }
    catch (const std::exception& failure)
    {
        std::fprintf (stderr, "MorvettaHostBenchmark: %s\n", failure.what());
        return 1;
    }
}
