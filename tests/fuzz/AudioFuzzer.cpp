// Feeds arbitrary parameter values (NaN and infinities among them), block sizes and
// samples to one processor, block after block as a host would. The output must stay
// finite and every parameter a number in 0...1.

#include "fuzz/AnyBits.h"
#include "fuzz/FuzzEnvironment.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>

namespace
{
constexpr int largestBlock = 2048;
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    auto& processor = FuzzEnvironment::get().preparedProcessor (largestBlock);
    FuzzedDataProvider input (data, size);

    for (auto* parameter : processor.getParameters())
        if (input.ConsumeBool())
            parameter->setValueNotifyingHost (anyBitsOf<float> (input));

    juce::AudioBuffer<float> buffer (2, input.ConsumeIntegralInRange (1, largestBlock));
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (channel, i, input.ConsumeBool() ? anyBitsOf<float> (input) : input.ConsumeFloatingPointInRange (-1.0f, 1.0f));

    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);

    checkFinite (buffer);

    for (auto* parameter : processor.getParameters())
        if (! (parameter->getValue() >= 0.0f && parameter->getValue() <= 1.0f))
            fuzzFailure (parameter->getName (32) + " left 0...1: " + juce::String (parameter->getValue()));

    return 0;
}
