// Feeds arbitrary host transports (any bits for the times, fields present or not, a rate
// that may not be a number) to one processor, block after block, in every algorithm, with
// ordinary input. The output must stay finite, and the sanitizers catch any conversion of
// a time that is not a number.

#include "fuzz/AnyBits.h"
#include "fuzz/FuzzEnvironment.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace
{
constexpr int largestBlock = 1024;
// Enough blocks for a transport to start, jump and stop, while an input stays quick.
constexpr int blocksPerInput = 8;

// What one block's host says of its transport; every field may be missing.
class FuzzedPlayHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        if (! hasPosition)
            return {};
        return position;
    }

    void take (FuzzedDataProvider& input)
    {
        hasPosition = input.ConsumeBool();
        position = {};
        position.setIsPlaying (input.ConsumeBool());
        if (input.ConsumeBool())
            position.setTimeInSamples (input.ConsumeIntegral<juce::int64>());
        if (input.ConsumeBool())
            position.setTimeInSeconds (anyBitsOf<double> (input));
        if (input.ConsumeBool())
            position.setBpm (anyBitsOf<double> (input));
        if (input.ConsumeBool())
            position.setPpqPosition (anyBitsOf<double> (input));
    }

private:
    bool hasPosition = false;
    PositionInfo position;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static FuzzedPlayHead playHead;
    auto& processor = FuzzEnvironment::get().preparedProcessor (largestBlock);
    processor.setPlayHead (&playHead);
    FuzzedDataProvider input (data, size);

    auto* algorithm = morvetta::findParameter (processor, morvetta::ids::algorithm);
    algorithm->setValueNotifyingHost (algorithm->convertTo0to1 (static_cast<float> (input.ConsumeIntegralInRange (0, 4))));

    for (int block = 0; block < blocksPerInput && input.remaining_bytes() > 0; ++block)
    {
        playHead.take (input);
        juce::AudioBuffer<float> buffer (2, input.ConsumeIntegralInRange (1, largestBlock));
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                buffer.setSample (channel, i, std::sin (0.05f * static_cast<float> (i + 7 * channel)));

        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);

        checkFinite (buffer);
    }

    return 0;
}
