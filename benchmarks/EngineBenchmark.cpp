// Engine cost at 48 kHz, block 512, stereo noise in: ns per stereo frame and how many
// times faster than real time, for the defaults, the worst case and a decaying tail, and
// the straightforward reference loop on the worst case.
#include "engine/ReferenceEngine.h"
#include "processor/MorvettaAudioProcessor.h"
#include "support/TestPlayHead.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

// Every repetition's figure per case. The summary gives the median and the fastest: on a
// shared machine other work only ever adds time, so the fastest is the closest to the
// engine's own cost.
std::map<std::string, std::vector<double>> runs;

double median (std::vector<double> values)
{
    std::sort (values.begin(), values.end());
    return values[values.size() / 2];
}

double fastest (const std::vector<double>& values)
{
    return *std::min_element (values.begin(), values.end());
}

void printSummary (const char* title, double (*pick) (const std::vector<double>&))
{
    std::map<std::string, double> ns;
    for (const auto& [name, values] : runs)
        ns[name] = pick (values);

    std::printf ("\n%s\n%-16s %10s %12s\n", title, "case", "ns/frame", "x realtime");
    for (const auto* name : { "defaults", "worst", "tail", "referenceWorst" })
        if (ns.count (name) != 0)
            std::printf ("%-16s %10.1f %12.1f\n", name, ns[name], 1.0e9 / (ns[name] * sampleRate));

    if (ns.count ("worst") != 0 && ns.count ("referenceWorst") != 0)
        std::printf ("worst case: %.2f x faster than the reference loop\n", ns["referenceWorst"] / ns["worst"]);
    if (ns.count ("tail") != 0 && ns.count ("defaults") != 0)
        std::printf ("tail costs %.2f x the steady defaults\n", ns["tail"] / ns["defaults"]);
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
void run (benchmark::State& state, const char* name, Input input, morvetta::test::TestPlayHead& playHead, ProcessBlock&& processBlock)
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
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        next (input == Input::tail);
        benchmark::DoNotOptimize (block.getReadPointer (0));
        frames += blockSize;
    }
    const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - started;

    const double ns = elapsed.count() / static_cast<double> (frames);
    runs[name].push_back (ns);
    state.counters["ns_per_frame"] = ns;
    state.counters["x_realtime"] = 1.0e9 / (ns * sampleRate);
}

void runProcessor (benchmark::State& state, const char* name, Input input, bool worst)
{
    MorvettaAudioProcessor processor;
    morvetta::test::TestPlayHead playHead (true, sampleRate);
    processor.setPlayHead (&playHead);
    processor.seedRandom (1);
    if (worst)
        worstCase (processor);
    processor.prepareToPlay (sampleRate, blockSize);
    juce::MidiBuffer midi;
    run (state, name, input, playHead, [&] (juce::AudioBuffer<float>& block)
         { processor.processBlock (block, midi); });
}

void defaults (benchmark::State& state)
{
    runProcessor (state, "defaults", Input::noise, false);
}

void worst (benchmark::State& state)
{
    runProcessor (state, "worst", Input::noise, true);
}

void tail (benchmark::State& state)
{
    runProcessor (state, "tail", Input::tail, false);
}

void referenceWorst (benchmark::State& state)
{
    MorvettaAudioProcessor processor;
    worstCase (processor);
    morvetta::test::TestPlayHead playHead (true, sampleRate);
    morvetta::ReferenceEngine reference (processor.getParameterSet(), morvetta::test::SteppingCounter(), 1);
    reference.prepareToPlay (sampleRate);
    run (state, "referenceWorst", Input::noise, playHead, [&] (juce::AudioBuffer<float>& block)
         { reference.processBlock (block, 2, &playHead); });
}
} // namespace

BENCHMARK (defaults)->MinTime (2.0);
BENCHMARK (worst)->MinTime (2.0);
BENCHMARK (tail)->MinTime (2.0);
BENCHMARK (referenceWorst)->MinTime (2.0);

int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    printSummary ("medians over the repetitions", [] (const std::vector<double>& values)
                  { return median (values); });
    printSummary ("fastest repetition", fastest);
    return 0;
}
