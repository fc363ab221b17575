// Heap that one bare processor takes at 48 and 192 kHz: for its creation, and for
// prepareToPlay, which sizes the engine's delay lines, windows and tap sets. The first
// processor at a rate computes the grain windows, which every later one at that rate shares.

#include "HeapInUse.h"
#include "processor/MorvettaAudioProcessor.h"

#include <cstdio>

namespace
{
double mebibytesSince (std::size_t before)
{
    return (static_cast<double> (heapInUse()) - static_cast<double> (before)) / (1024.0 * 1024.0);
}

std::unique_ptr<MorvettaAudioProcessor> report (const juce::File& presetFolder, double sampleRate, const char* which)
{
    const auto beforeCreation = heapInUse();
    auto processor = std::make_unique<MorvettaAudioProcessor> (presetFolder);
    const auto created = mebibytesSince (beforeCreation);

    const auto beforePreparation = heapInUse();
    processor->prepareToPlay (sampleRate, 512);
    const auto prepared = mebibytesSince (beforePreparation);

    std::printf ("%6.0f kHz %-8s %12.2f MiB %16.2f MiB %10.2f MiB\n", sampleRate / 1000.0, which, created, prepared, created + prepared);
    return processor;
}
} // namespace

int main()
{
    const juce::ScopedJuceInitialiser_GUI juce;
    // The factory presets unpack beside the library, into the folder above it.
    const auto scratch = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("morvetta-memory", "", false);
    const auto presetFolder = scratch.getChildFile ("Presets");

    // The first processor also sets up what every later one shares; it is not counted.
    MorvettaAudioProcessor { presetFolder };

    std::printf ("Memory per bare MorvettaAudioProcessor: heap growth (mallinfo2 uordblks + hblkhd)\n");
    std::printf ("%10s %-8s %16s %20s %14s\n", "rate", "", "creation", "prepareToPlay", "total");

    for (const auto sampleRate : { 48000.0, 192000.0 })
    {
        const auto first = report (presetFolder, sampleRate, "first");
        report (presetFolder, sampleRate, "another");
    }

    scratch.deleteRecursively();
    return 0;
}
