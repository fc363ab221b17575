#pragma once

#include "engine/LimiterActivity.h"
#include "engine/RmsPeakLimiter.h"
#include "processor/MorvettaParameters.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <vector>

namespace morvetta
{

// The engine written the plain way, one sample and one slot at a time, with the play head
// asked at every use. The real engine must match it bit for bit. It follows no tempo: while
// fixSync is on, it takes the Fix Delay it is given.
class ReferenceEngine
{
public:
    ReferenceEngine (const MorvettaParameters& parameters, juce::int64 seed);

    // The Fix Delay used instead of preDelay while fixSync is not Off.
    float syncedFixDelayMs = 31.0f;

    void prepareToPlay (double sampleRate);
    void processBlock (juce::AudioBuffer<float>& buffer, int numInputChannels, juce::AudioPlayHead* playHead);

    LimiterActivity activity;

private:
    struct TapSet
    {
        std::array<int, 64> window {};
        std::array<int, 64> position {};
        std::array<int, 64> delay {};
        int nextSlot = 0;
        int lastSlot = -1;
    };

    void processSample (float& left, float& right);
    void addTap (TapSet& set, bool isLeft);
    int grainDelay (const TapSet& set, bool isLeft);
    double grainTime();
    int samples (float ms) const;
    void refreshTransport();
    static void raise (std::atomic<float>& level, float value);

    const MorvettaParameters& p;
    juce::Random random;
    juce::AudioPlayHead* playHead = nullptr;

    double fs = 0.0;
    juce::int64 samplesProcessed = 0;
    juce::int64 blockStart = 0;
    int fadeLength = 1;
    int openness = 1;
    int delayLength = 0;
    int grainLength = 0;
    int writeIndex = 0;
    int grainCountdown = 0;
    bool alternateToB = false;
    std::vector<float> delayLineL, delayLineR;
    std::array<std::vector<float>, 5> grainWindows;
    TapSet a, b;

    bool isPlaying = false;
    juce::int64 timeInSamples = 0;
    double timeInSeconds = 0.0;

    float sL = 0.0f, sR = 0.0f, allpassA = 0.0f;
    bool allpassActive = false;

    int lastLowCut = 0, lastHighCut = 0, lastEqFreq = 100;
    float lastEqCut = 1.0f, lastEqWidth = 1.0f;
    juce::IIRFilter highPassL, lowPassL, highPassR, lowPassR, eqL, eqR;
    RmsPeakLimiter feedbackL { 100.0, 1.0 }, feedbackR { 100.0, 1.0 }, sidechain { 1.5, 1.5 };
};

} // namespace morvetta
