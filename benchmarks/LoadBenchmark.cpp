// What a load of the factory presets costs, in microseconds of this thread's time: each of
// the 23 restored as a host restores a state (the processor's setStateInformation), and
// each loaded from its file as the preset bar loads it (the library's loadPreset). A
// message from either stops the case: only loads that succeed are timed.
#include "RepetitionSummary.h"
#include "ThreadCpuTime.h"
#include "presets/PresetMessages.h"
#include "processor/MorvettaAudioProcessor.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <utility>
#include <vector>

namespace
{
constexpr const char* usPerLoad = "us_per_load";

class CountedMessages : public PresetMessages::Handler
{
public:
    void showWarning (const juce::String&, const juce::String&) override { ++count; }
    bool askOkCancel (const juce::String&, const juce::String&, const juce::String&, const juce::String&, juce::Component*) override
    {
        ++count;
        return false;
    }

    int count = 0;
};

// A library of its own, removed afterwards, with the processor that owns it.
class Library
{
public:
    Library() { folder.createDirectory(); }
    ~Library()
    {
        processor.reset();
        folder.deleteRecursively();
    }

    MorvettaAudioProcessor& get() { return *processor; }

    // Every factory preset as group and name, in the library's order.
    std::vector<std::pair<juce::String, juce::String>> factoryPresets()
    {
        std::vector<std::pair<juce::String, juce::String>> presets;
        auto& access = *processor->getPresetSystem()->getUIAccess();
        for (auto group : access.scanAvailableGroups())
            for (const auto& name : access.getPresetsForGroup (group))
                presets.emplace_back (group, name);
        return presets;
    }

private:
    const juce::File folder { juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("morvetta-load-benchmark-" + juce::Uuid().toString()) };
    std::unique_ptr<MorvettaAudioProcessor> processor { std::make_unique<MorvettaAudioProcessor> (folder.getChildFile ("Presets")) };
};

template<typename Load>
void time (benchmark::State& state, CountedMessages& messages, size_t count, Load&& load)
{
    size_t next = 0;
    long loads = 0;
    const double started = threadCpuSeconds();
    for (auto _ : state)
    {
        load (next);
        next = (next + 1) % count;
        ++loads;
    }
    const double us = 1.0e6 * (threadCpuSeconds() - started) / static_cast<double> (loads);
    state.counters[usPerLoad] = us;

    if (messages.count != 0)
        state.SkipWithError ("a load showed a message");
}

void restoreState (benchmark::State& state)
{
    Library library;
    CountedMessages messages;
    const PresetMessages::ScopedHandler counting (messages);
    auto& processor = library.get();

    std::vector<juce::MemoryBlock> states;
    for (const auto& [group, name] : library.factoryPresets())
    {
        processor.getPresetSystem()->loadPreset (group, name);
        states.emplace_back();
        processor.getStateInformation (states.back());
    }

    time (state, messages, states.size(), [&] (size_t i)
          { processor.setStateInformation (states[i].getData(), static_cast<int> (states[i].getSize())); });
}

void loadPreset (benchmark::State& state)
{
    Library library;
    CountedMessages messages;
    const PresetMessages::ScopedHandler counting (messages);
    auto* presets = library.get().getPresetSystem();
    const auto factory = library.factoryPresets();

    time (state, messages, factory.size(), [&] (size_t i)
          { presets->loadPreset (factory[i].first, factory[i].second); });
}
} // namespace

BENCHMARK (restoreState)->MinTime (1.0);
BENCHMARK (loadPreset)->MinTime (1.0);

int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);
    RepetitionSummary summary (usPerLoad);
    benchmark::RunSpecifiedBenchmarks (&summary);
    benchmark::Shutdown();

    std::printf ("\n%-14s %12s %12s\n", "case", "median us", "fastest us");
    for (const auto& [name, values] : summary.getFigures())
        std::printf ("%-14s %12.2f %12.2f\n", name.c_str(), RepetitionSummary::median (values), RepetitionSummary::fastest (values));
    return 0;
}
