// Engine cost at 48 kHz, block 512, stereo noise in: ns per stereo frame and how many
// times faster than real time, for the defaults, the worst case and a decaying tail, the
// straightforward reference loop on the worst case, and per instance in a session of 32;
// also the defaults at blocks of 32 to 512, where live players work, which show the
// processor's fixed cost per block. Beside Google Benchmark's own flags:
//   --path=plain|SSE2|AVX2|NEON     another instruction path than the fastest
//   --without=NAME[,NAME...]        speed-ups switched off (names as in EngineSpeedups, or all)
#include "RepetitionSummary.h"
#include "ThreadCpuTime.h"
#include "engine/ReferenceEngine.h"
#include "processor/EngineChoices.h"
#include "processor/MorvettaAudioProcessor.h"
#include "support/TestPlayHead.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int defaultBlockSize = 512;

constexpr const char* nsPerFrame = "ns_per_frame";

morvetta::EngineChoices engineChoices;

// The summary gives the median and the fastest of each case's repetitions: on a shared
// machine other work only ever adds time, so the fastest is the closest to the engine's
// own cost.
void printSummary (const RepetitionSummary& summary, const char* title, double (*pick) (const std::vector<double>&))
{
    std::map<std::string, double> ns;
    for (const auto& [name, values] : summary.getFigures())
        ns[name] = pick (values);

    std::printf ("\n%s\n%-16s %10s %12s\n", title, "case", "ns/frame", "x realtime");
    for (const auto* name : { "defaults", "worst", "tail", "referenceWorst", "session", "sessionWorst", "block/32", "block/64", "block/128", "block/512" })
        if (ns.count (name) != 0)
            std::printf ("%-16s %10.1f %12.1f\n", name, ns[name], 1.0e9 / (ns[name] * sampleRate));

    if (ns.count ("worst") != 0 && ns.count ("referenceWorst") != 0)
        std::printf ("worst case: %.2f x faster than the reference loop\n", ns["referenceWorst"] / ns["worst"]);
    for (const auto& [many, one] : { std::pair { "session", "defaults" }, std::pair { "sessionWorst", "worst" } })
        if (ns.count (many) != 0 && ns.count (one) != 0)
            std::printf ("%s: an instance among 32 costs %.2f x one alone\n", many, ns[many] / ns[one]);
    if (ns.count ("tail") != 0 && ns.count ("defaults") != 0)
        std::printf ("tail costs %.2f x the steady defaults\n", ns["tail"] / ns["defaults"]);
    for (const auto* name : { "block/32", "block/64", "block/128" })
        if (ns.count (name) != 0 && ns.count ("block/512") != 0)
            std::printf ("%s costs %.2f x block/512 per frame\n", name, ns[name] / ns["block/512"]);
}

juce::AudioBuffer<float> noise (int numSamples, float level)
{
    juce::Random random (99);
    juce::AudioBuffer<float> buffer (2, numSamples);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (channel, i, level * (random.nextFloat() * 2.0f - 1.0f));
    return buffer;
}

void set (MorvettaAudioProcessor& processor, const char* id, float plainValue)
{
    auto* parameter = morvetta::findParameter (processor, id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
}

void worstCase (MorvettaAudioProcessor& processor)
{
    set (processor, morvetta::ids::morphRate, 5.0f);
    set (processor, morvetta::ids::density, 2.0f);
    set (processor, morvetta::ids::algorithm, 1.0f);
}

enum class Input
{
    noise,
    tail
};

// Runs a block processor over noise (or over silence after two seconds of loud noise),
// after enough warm-up for every grain slot that the settings allow to be playing.
template<typename ProcessBlock>
void run (benchmark::State& state, Input input, morvetta::test::TestPlayHead& playHead, ProcessBlock&& processBlock, int instances = 1, int blockSize = defaultBlockSize)
{
    const auto source = noise (static_cast<int> (sampleRate), input == Input::tail ? 0.9f : 0.5f);
    juce::AudioBuffer<float> block (2, blockSize);
    int offset = 0;

    auto next = [&] (bool silent)
    {
        if (silent)
            block.clear();
        else
            for (int channel = 0; channel < 2; ++channel)
                block.copyFrom (channel, 0, source, channel, offset, blockSize);
        offset = (offset + blockSize) % (source.getNumSamples() - blockSize);
        processBlock (block);
        playHead.advance (blockSize);
    };

    for (int i = 0; i < static_cast<int> (2.0 * sampleRate) / blockSize; ++i)
        next (false);

    long frames = 0;
    const double started = threadCpuSeconds();
    for (auto _ : state)
    {
        next (input == Input::tail);
        benchmark::DoNotOptimize (block.getReadPointer (0));
        frames += blockSize;
    }
    const double ns = 1.0e9 * (threadCpuSeconds() - started) / static_cast<double> (frames) / instances;
    state.counters[nsPerFrame] = ns;
    state.counters["x_realtime"] = 1.0e9 / (ns * sampleRate);
}

void setUp (MorvettaAudioProcessor& processor, morvetta::test::TestPlayHead& playHead, bool worst, juce::int64 seed, int blockSize = defaultBlockSize)
{
    processor.setPlayHead (&playHead);
    engineChoices.applyTo (processor);
    processor.seedRandom (seed);
    if (worst)
        worstCase (processor);
    processor.prepareToPlay (sampleRate, blockSize);
}

void runProcessor (benchmark::State& state, Input input, bool worst, int blockSize = defaultBlockSize)
{
    MorvettaAudioProcessor processor;
    morvetta::test::TestPlayHead playHead (true, sampleRate);
    setUp (processor, playHead, worst, 1, blockSize);
    juce::MidiBuffer midi;
    run (
        state,
        input,
        playHead,
        [&] (juce::AudioBuffer<float>& block)
        { processor.processBlock (block, midi); },
        1,
        blockSize);
}

void defaults (benchmark::State& state)
{
    runProcessor (state, Input::noise, false);
}

void worst (benchmark::State& state)
{
    runProcessor (state, Input::noise, true);
}

void tail (benchmark::State& state)
{
    runProcessor (state, Input::tail, false);
}

// The defaults at the block size given as the case's argument.
void block (benchmark::State& state)
{
    runProcessor (state, Input::noise, false, static_cast<int> (state.range (0)));
}

// A DAW session: instances processed in turn block by block, each with its own lines, so
// that each finds little of its own in the caches. The figure is per instance.
void runSession (benchmark::State& state, bool worst)
{
    constexpr int instances = 32;
    morvetta::test::TestPlayHead playHead (true, sampleRate);
    std::vector<std::unique_ptr<MorvettaAudioProcessor>> processors;
    std::vector<juce::AudioBuffer<float>> blocks (instances, juce::AudioBuffer<float> (2, defaultBlockSize));
    for (int i = 0; i < instances; ++i)
    {
        processors.push_back (std::make_unique<MorvettaAudioProcessor>());
        setUp (*processors.back(), playHead, worst, 1 + i);
    }

    juce::MidiBuffer midi;
    run (
        state,
        Input::noise,
        playHead,
        [&] (juce::AudioBuffer<float>& block)
        {
            for (std::size_t i = 0; i < processors.size(); ++i)
            {
                blocks[i].makeCopyOf (block, true);
                processors[i]->processBlock (blocks[i], midi);
            }
        },
        instances);
}

void session (benchmark::State& state)
{
    runSession (state, false);
}

void sessionWorst (benchmark::State& state)
{
    runSession (state, true);
}

void referenceWorst (benchmark::State& state)
{
    MorvettaAudioProcessor processor;
    worstCase (processor);
    morvetta::test::TestPlayHead playHead (true, sampleRate);
    morvetta::ReferenceEngine reference (processor.getParameterSet(), 1);
    reference.prepareToPlay (sampleRate);
    run (state, Input::noise, playHead, [&] (juce::AudioBuffer<float>& block)
         { reference.processBlock (block, 2, &playHead); });
}
} // namespace

BENCHMARK (defaults)->MinTime (2.0);
BENCHMARK (worst)->MinTime (2.0);
BENCHMARK (tail)->MinTime (2.0);
BENCHMARK (block)->Arg (32)->Arg (64)->Arg (128)->Arg (512)->MinTime (2.0);
BENCHMARK (referenceWorst)->MinTime (2.0);
BENCHMARK (session)->MinTime (2.0);
BENCHMARK (sessionWorst)->MinTime (2.0);

namespace
{
juce::String quoted (const juce::String& argument)
{
    return "\"" + argument + "\"";
}

// Takes this benchmark's own flags out of the arguments; false at one it cannot take.
bool takeOwnFlags (int& argc, char** argv)
{
    int kept = 1;
    for (int i = 1; i < argc; ++i)
    {
        const auto argument = juce::String::fromUTF8 (argv[i]);
        auto taken = juce::Result::ok();
        if (argument.startsWith ("--path="))
            taken = engineChoices.takePath (argument.fromFirstOccurrenceOf ("=", false, false), quoted);
        else if (argument.startsWith ("--without="))
            taken = engineChoices.switchOff (argument.fromFirstOccurrenceOf ("=", false, false), quoted);
        else
            argv[kept++] = argv[i];

        if (taken.failed())
        {
            std::fprintf (stderr, "%s\n", taken.getErrorMessage().toRawUTF8());
            return false;
        }
    }
    argc = kept;
    return true;
}

void printConfiguration()
{
    std::printf ("\npath %s; switched off:", morvetta::nameOf (engineChoices.getPath()));
    bool any = false;
    for (const auto& s : morvetta::EngineSpeedups::switches)
        if (! (engineChoices.getSpeedups().*s.flag))
        {
            std::printf (" %s", s.name);
            any = true;
        }
    std::printf ("%s\n", any ? "" : " none");
}
} // namespace

int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    if (! takeOwnFlags (argc, argv))
        return 2;
    benchmark::Initialize (&argc, argv);
    RepetitionSummary summary (nsPerFrame);
    benchmark::RunSpecifiedBenchmarks (&summary);
    benchmark::Shutdown();

    printConfiguration();
    printSummary (summary, "medians over the repetitions", [] (const std::vector<double>& values)
                  { return RepetitionSummary::median (values); });
    printSummary (summary, "fastest repetition", RepetitionSummary::fastest);
    return 0;
}
