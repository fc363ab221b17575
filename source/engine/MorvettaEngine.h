#pragma once

#include "engine/EngineSpeedups.h"
#include "engine/FeedbackPath.h"
#include "engine/GrainClock.h"
#include "engine/GrainPositions.h"
#include "engine/GrainTapSet.h"
#include "engine/GrainWindows.h"
#include "engine/ModulationAllpass.h"
#include "engine/OutputStage.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

namespace morvetta
{

// The granular delay: two delay lines read by two sets of grain taps, the feedback path
// and the output stage, run sample by sample over each block in place.
class MorvettaEngine
{
public:
    MorvettaEngine (const EngineInputs& inputs, LimiterActivity& activity);

    // Sizes and clears the lines, windows and slots for the rate. A rate outside the
    // supported range, or buffers that cannot be allocated, leave the engine unprepared,
    // and an unprepared engine passes its input through untouched.
    void prepare (double sampleRate);
    bool isPrepared() const noexcept { return prepared; }

    void process (juce::AudioBuffer<float>& buffer, int numInputChannels, juce::AudioPlayHead* playHead) noexcept;

    // Every path gives the same bits; the fastest that the machine has is the default.
    void setVectorPath (VectorPath path) noexcept { vectorPath = path; }
    VectorPath getVectorPath() const noexcept { return vectorPath; }

    // For benchmarks that show what each speed-up earns; all give the same bits.
    void setSpeedups (EngineSpeedups newSpeedups) noexcept { speedups = newSpeedups; }

    juce::Random& getRandom() noexcept { return random; }
    const GrainClock& getClock() const noexcept { return clock; }

    // Freezing fades the line writes out over this long, and releasing fades them back in.
    static constexpr double freezeFadeSeconds = 0.02;

    // Rates outside this range are refused rather than sized: up to 768 kHz with room, and
    // no lower than where a millisecond still spans a sample.
    static constexpr double lowestSampleRate = 1000.0;
    static constexpr double highestSampleRate = 1536000.0;

    const GrainTapSet& getTapSetA() const noexcept { return tapSetA; }
    const GrainTapSet& getTapSetB() const noexcept { return tapSetB; }
    const GrainPositions& getPositions() const noexcept { return positions; }
    const OutputStage& getOutputStage() const noexcept { return outputStage; }
    // For tests that break the engine's state on purpose.
    OutputStage& getOutputStage() noexcept { return outputStage; }

private:
    // A stretch runs up to this many samples at once.
    static constexpr int maxStretch = LimiterLanes::maxCount;
    // Grain sums are formed up to this many samples ahead, so that blocks shorter than a
    // stretch still set the grains up seldom.
    static constexpr int formedCapacity = 2 * maxStretch;

    void allocate (double sampleRate);
    void release() noexcept;
    void updateBlockSettings() noexcept;
    void scheduleGrains() noexcept;
    void addTap (GrainTapSet& set, GrainPositions::TapSide side) noexcept;
    int stretchLength (int samplesLeft) const noexcept;
    void formSums (int length, int offsetInBlock, int samplesLeft) noexcept;
    int formableLength (int length, int offsetInBlock, int samplesLeft) const noexcept;
    void processStretch (float* left, float* right, int length) noexcept;
    void writeLines (const float* wetL, const float* wetR, const float* left, const float* right, int length) noexcept;
    void writeRun (const float* wetL, const float* wetR, const float* left, const float* right, int at, int count, int target) noexcept;
    void filterAndLimit (float* sumL, float* sumR, const float* left, const float* right, int length) noexcept;
    void resetWhatIsNotFinite (float* left, float* right, int numSamples) noexcept;

    const EngineInputs& inputs;
    LimiterActivity& activity;

    double sampleRate = 0.0;
    bool prepared = false;
    VectorPath vectorPath = fastestVectorPath();
    EngineSpeedups speedups;

    ModulationAllpass allpass;
    std::vector<float> delayLineL, delayLineR;
    int writeIndex = 0;
    int delayLength = 0;
    // How far the writes are open, from 0 (frozen: the lines keep what they hold) to
    // freezeFadeLength (open: written as without freeze), one step a sample.
    int writeOpenness = 0;
    int freezeFadeLength = 1;
    std::shared_ptr<const GrainWindows> windows;
    GrainTapSet tapSetA, tapSetB;
    int grainCountdown = 0;
    bool alternateToB = false;
    GrainClock clock;
    GrainPositions positions;
    FeedbackPath feedbackPath;
    OutputStage outputStage;
    juce::Random random;

    // The grain sums formed so far: sumsL[formedBegin] is the next stretch's first sample's.
    std::array<float, formedCapacity> sumsL {}, sumsR {};
    int formedBegin = 0, formedEnd = 0;
    std::array<float, maxStretch> detector {};
    LimiterLanes limiterLanes;
};

} // namespace morvetta
