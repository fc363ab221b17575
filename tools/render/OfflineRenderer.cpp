/*
 * Turns an input buffer into a stereo render that is longer than it by the tail. The input is
 * first copied into the output buffer, and the processor then works on that buffer in place, block
 * after block, while a local play head is told the position before each one. render does no
 * checking itself, so the limits in check are its preconditions: the total frame count has to fit
 * an int.
 */
#include "render/OfflineRenderer.h"

#include "render/RenderMessages.h"
#include "render/RenderPlayHead.h"

namespace morvetta::render
{

juce::Result OfflineRenderer::check (double sampleRate, double inputSeconds, double tailSeconds)
{
    if (! engineSampleRates.contains (sampleRate))
        return juce::Result::fail ("the engine runs at sample rates " + engineSampleRates.describe() + ", not " + shown (sampleRate) + " Hz");

    constexpr auto longest = static_cast<double> (std::numeric_limits<int>::max());
    // The negated comparison also refuses a NaN length, which would slip through a plain "greater
    // than" test. At 48000 Hz the limit is 2147483647 / 48000, about 44739 seconds.
    if (! ((inputSeconds + tailSeconds) * sampleRate <= longest))
        return juce::Result::fail ("a render of " + juce::String (inputSeconds + tailSeconds, 1) + " s at " + shown (sampleRate)
                                   + " Hz is longer than the " + juce::String (std::numeric_limits<int>::max()) + " frames a buffer holds");

    return juce::Result::ok();
}

juce::AudioBuffer<float> OfflineRenderer::render (MorvettaAudioProcessor& processor,
                                                  const juce::AudioBuffer<float>& input,
                                                  double sampleRate,
                                                  int blockSize,
                                                  double tailSeconds,
                                                  const Progress& progress,
                                                  TransportSettings transport)
{
    const int length = input.getNumSamples() + static_cast<int> (tailSeconds * sampleRate);
    // The copy below writes channels 0 and 1, so there are two even for a processor with fewer
    // outputs.
    const int channels = std::max (2, processor.getTotalNumOutputChannels());
    juce::AudioBuffer<float> output (channels, length);
    output.clear();

    // A mono file plays on both inputs, as on a stereo track.
    for (int channel = 0; channel < 2; ++channel)
        output.copyFrom (channel, 0, input, std::min (channel, input.getNumChannels() - 1), 0, input.getNumSamples());

    RenderPlayHead playHead (transport.mode == RenderTransport::playing, transport.startSeconds, sampleRate);
    // Without a transport, a given tempo comes on a play head that reports nothing else.
    const bool noTransport = transport.mode == RenderTransport::none;
    playHead.setTempo (transport.bpm.value_or (TransportSettings::defaultBpm), noTransport);
    // Only mode none with no tempo leaves the processor without a play head.
    processor.setPlayHead (noTransport && ! transport.bpm.has_value() ? nullptr : &playHead);

    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);
    juce::MidiBuffer midi;

    for (int start = 0; start < length; start += blockSize)
    {
        playHead.setSamplesRendered (start);
        // This block is a view into output, not a copy. The last one may be shorter: 1000 frames
        // in blocks of 512 give 512 and then 488.
        juce::AudioBuffer<float> block (output.getArrayOfWritePointers(), channels, start, std::min (blockSize, length - start));
        processor.processBlock (block, midi);
        // Events the processor leaves behind must not come back as input to the next block.
        midi.clear();

        if (progress)
            progress (static_cast<double> (start + block.getNumSamples()) / length);
    }

    processor.releaseResources();
    // The play head dies with this call while the processor lives on, so the pointer has to be
    // taken back.
    processor.setPlayHead (nullptr);
    output.setSize (2, length, true);
    return output;
}

} // namespace morvetta::render
