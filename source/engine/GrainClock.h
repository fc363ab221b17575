#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <functional>

namespace morvetta
{

// Where grains are in time: the host's transport while it plays, else the millisecond
// counter since prepare. The counter is injectable so tests can compare runs exactly.
class GrainClock
{
public:
    using MillisecondCounter = std::function<double()>;

    GrainClock();

    void setMillisecondCounter (MillisecondCounter counter);

    void prepare (double rate);

    // Hosts report one transport position per block, so the play head is asked at most
    // once per block, at the first sample that needs it.
    void beginBlock (juce::AudioPlayHead* playHead) noexcept;

    // Seconds for a grain start: the transport while the play head says it plays, else
    // minus the seconds since prepare.
    double grainTime();

    // The transport's time in seconds, refreshed, for the modulation all-pass.
    double transportSeconds()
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

    void refreshTransport()
    {
        if (! refreshedThisBlock)
            askPlayHead();
    }
    void askPlayHead();

    MillisecondCounter millisecondCounter;
    juce::AudioPlayHead* blockPlayHead = nullptr;
    bool refreshedThisBlock = false;
    double sampleRate = 0.0;
    double prepareTimeMs = 0.0;
    TransportInfo transportInfo;
};

} // namespace morvetta
