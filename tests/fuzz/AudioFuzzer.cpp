// Feeds arbitrary parameter values (NaN and infinities among them), block sizes and
// samples to one processor, block after block as a host would. The output must stay
// finite and every parameter a number in 0...1.

#include "fuzz/FuzzEnvironment.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace
{
constexpr int largestBlock = 2048;

// Any 32-bit pattern, so that NaNs, infinities and subnormals come as often as numbers.
float anyFloat (FuzzedDataProvider& input)
{
    const auto bits = input.ConsumeIntegral<std::uint32_t>();
    float value;
    std::memcpy (&value, &bits, sizeof (value));
    return value;
}

MorvettaAudioProcessor& preparedProcessor()
{
    auto& processor = FuzzEnvironment::get().processor();
    static const bool prepared = [&processor]
    {
        processor.prepareToPlay (48000.0, largestBlock);
        return true;
    }();
    juce::ignoreUnused (prepared);
    return processor;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    auto& processor = preparedProcessor();
    FuzzedDataProvider input (data, size);

    for (auto* parameter : processor.getParameters())
        if (input.ConsumeBool())
            parameter->setValueNotifyingHost (anyFloat (input));

    juce::AudioBuffer<float> buffer (2, input.ConsumeIntegralInRange (1, largestBlock));
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (channel, i, input.ConsumeBool() ? anyFloat (input) : input.ConsumeFloatingPointInRange (-1.0f, 1.0f));

    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            if (! std::isfinite (buffer.getSample (channel, i)))
                fuzzFailure ("a sample that is not finite at " + juce::String (i) + " of channel " + juce::String (channel));

    for (auto* parameter : processor.getParameters())
        if (! (parameter->getValue() >= 0.0f && parameter->getValue() <= 1.0f))
            fuzzFailure (parameter->getName (32) + " left 0...1: " + juce::String (parameter->getValue()));

    return 0;
}
