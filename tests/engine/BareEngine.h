#pragma once

#include "engine/MorvettaEngine.h"
#include "support/TestPlayHead.h"

#include <atomic>

namespace morvetta::test
{

// The engine's seventeen settings held by a test, bound as the processor binds its
// parameters. The values lie inside every range; tests set what they look at.
struct EngineSettings
{
    std::atomic<float> algorithm { 0.0f };
    std::atomic<float> morphRate { 3.0f };
    std::atomic<float> density { 1.0f };
    std::atomic<float> preDelay { 31.0f };
    std::atomic<float> size { 414.0f };
    std::atomic<float> amount { 5.0f };
    std::atomic<float> xTalk { 0.0f };
    std::atomic<float> lowCut { 125.0f };
    std::atomic<float> highCut { 2000.0f };
    std::atomic<float> peakLimit { -0.2f };
    std::atomic<float> rmsLimit { -20.0f };
    std::atomic<float> fbEqFreq { 150.0f };
    std::atomic<float> fbEqCut { -0.2f };
    std::atomic<float> fbEqWidth { 1.0f };
    std::atomic<float> mix { 50.0f };
    std::atomic<float> threshold { -20.0f };
    std::atomic<float> release { 100.0f };

    EngineInputs inputs() const noexcept
    {
        return { IntInput (algorithm), IntInput (morphRate), FloatInput (density), FloatInput (preDelay), FloatInput (size), FloatInput (amount), FloatInput (xTalk), IntInput (lowCut), IntInput (highCut), FloatInput (peakLimit), FloatInput (rmsLimit), IntInput (fbEqFreq), FloatInput (fbEqCut), FloatInput (fbEqWidth), FloatInput (mix), FloatInput (threshold), FloatInput (release) };
    }
};

// An engine with no processor around it: its own settings, no play head, a stepping
// millisecond counter and a fixed seed.
struct BareEngine
{
    explicit BareEngine (double rate, juce::int64 seed = 7)
        : sampleRate (rate)
    {
        engine.getClock().setMillisecondCounter (SteppingCounter());
        engine.getRandom().setSeed (seed);
    }

    void prepare() { engine.prepare (sampleRate); }

    // Runs a block of `length` silent samples, or the given block, in place.
    void run (int length)
    {
        juce::AudioBuffer<float> block (2, length);
        block.clear();
        run (block);
    }
    void run (juce::AudioBuffer<float>& block) { engine.process (block, 2, nullptr); }

    double sampleRate;
    EngineSettings settings;
    LimiterActivity activity;
    EngineInputs inputs = settings.inputs();
    MorvettaEngine engine { inputs, activity };
};

} // namespace morvetta::test
