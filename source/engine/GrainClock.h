#pragma once

#include "engine/TempoSync.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>

namespace morvetta
{

// Where grains are in time: the host's transport while it plays, else the samples
// processed since prepare, so that a render faster than real time sweeps as one in real
// time does. Also the host's tempo, for a Fix Delay that follows it.
class GrainClock
{
public:
    void prepare (double rate) noexcept;

    // Every block the engine is given counts, those it passes through as well.
    void countBlock (int numSamples) noexcept
    {
        blockStartSample = samplesProcessed;
        samplesProcessed += numSamples;
    }

    // Hosts report one transport position per block, so the play head is asked at most
    // once per block: at the block's start when the tempo is followed, else at the first
    // sample that needs it.
    void beginBlock (juce::AudioPlayHead* playHead, bool followTempo) noexcept;

    // Seconds for a grain start: the transport while the play head says it plays, else
    // minus the seconds processed since prepare before this block.
    double grainTime() noexcept;

    // The last usable tempo a followed block's play head gave; any thread may ask.
    double tempo() const noexcept { return lastTempo.load (std::memory_order_relaxed); }

    // The transport's time in seconds, refreshed, for the modulation all-pass.
    double transportSeconds() noexcept
    {
        refreshTransport();
        return transportInfo.timeInSeconds;
    }

private:
    // The engine's copy of the host's transport; it keeps whatever the last refresh gave.
    struct TransportInfo
    {
        bool isPlaying = false;
        juce::int64 timeInSamples = 0;
        double timeInSeconds = 0.0;
    };

    void refreshTransport() noexcept
    {
        if (! refreshedThisBlock)
            askPlayHead (false);
    }
    void askPlayHead (bool readTempo) noexcept;

    juce::AudioPlayHead* blockPlayHead = nullptr;
    bool refreshedThisBlock = false;
    double sampleRate = 0.0;
    juce::int64 samplesProcessed = 0;
    juce::int64 blockStartSample = 0;
    TransportInfo transportInfo;
    // Kept across prepares: a host's tempo outlives a change of rate.
    std::atomic<double> lastTempo { TempoSync::defaultTempo };
};

} // namespace morvetta
