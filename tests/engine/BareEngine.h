#pragma once

#include "engine/MorvettaEngine.h"
#include "support/TestPlayHead.h"

#include <atomic>

namespace morvetta::test
{

// The engine's settings held by a test, one for each parameter, bound as the processor
// binds its parameters. The values lie inside every range; tests set what they look at.
struct EngineSettings
{
#define MORVETTA_SETTING(id, name, kind, minimum, maximum, defaultValue, choices) std::atomic<float> id { defaultValue };
    MORVETTA_PARAMETERS (MORVETTA_SETTING)
#undef MORVETTA_SETTING

    // Each at its parameter's default but these five, kept at the values the engine tests
    // were written against.
    EngineSettings() noexcept
    {
        density = 1.0f;
        amount = 5.0f;
        xTalk = 0.0f;
        mix = 50.0f;
        release = 100.0f;
    }

    EngineInputs inputs() const noexcept
    {
        return EngineInputs::bind (*this, [] (const std::atomic<float>& value) -> const std::atomic<float>&
                                   { return value; });
    }
};

// An engine with no processor around it: its own settings, no play head and a fixed seed.
struct BareEngine
{
    explicit BareEngine (double rate, juce::int64 seed = 7)
        : sampleRate (rate)
    {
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
