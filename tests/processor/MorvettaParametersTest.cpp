#include "processor/MorvettaAudioProcessor.h"

#include <gtest/gtest.h>

#include <cstring>

namespace morvetta
{
namespace
{

bool sameBits (float a, float b)
{
    return std::memcmp (&a, &b, sizeof (float)) == 0;
}

// The engine's view reads every parameter's own value: the same bits as get(), the same
// whole number as get() or getIndex(), for whatever value a host sets, each input bound to
// its own parameter.
TEST (MorvettaParametersTest, TheEnginesInputsReadWhatTheParametersGive)
{
    MorvettaAudioProcessor processor;
    const auto& set = processor.getParameterSet();
    const auto inputs = set.engineInputs();
    juce::Random random (11);

    for (int round = 0; round < 200; ++round)
    {
        for (auto* parameter : processor.getParameters())
            parameter->setValue (round == 0 ? 0.5f : random.nextFloat());

        EXPECT_EQ (inputs.algorithm.get(), set.algorithm->getIndex());
        EXPECT_EQ (inputs.morphRate.get(), set.morphRate->get());
        EXPECT_EQ (inputs.lowCut.get(), set.lowCut->get());
        EXPECT_EQ (inputs.highCut.get(), set.highCut->get());
        EXPECT_EQ (inputs.fbEqFreq.get(), set.fbEqFreq->get());

        const std::pair<const FloatInput&, const juce::AudioParameterFloat*> floats[] = {
            { inputs.density, set.density },
            { inputs.preDelay, set.preDelay },
            { inputs.size, set.size },
            { inputs.amount, set.amount },
            { inputs.xTalk, set.xTalk },
            { inputs.peakLimit, set.peakLimit },
            { inputs.rmsLimit, set.rmsLimit },
            { inputs.fbEqCut, set.fbEqCut },
            { inputs.fbEqWidth, set.fbEqWidth },
            { inputs.mix, set.mix },
            { inputs.threshold, set.threshold },
            { inputs.release, set.release }
        };
        for (const auto& [input, parameter] : floats)
            ASSERT_TRUE (sameBits (input.get(), parameter->get())) << parameter->paramID << " in round " << round;
    }
}

} // namespace
} // namespace morvetta
