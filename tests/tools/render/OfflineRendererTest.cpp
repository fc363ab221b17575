/*
 * Checks the offline renderer by running real processors over synthesised or hand-made input and
 * comparing what comes out. Each render gets a new processor, and where outputs are compared both
 * sides use the same seed, so a difference can only come from what the test varied. Some tests
 * compare samples; others write WAV files and compare their bytes. A processor subclass records
 * what the play head shows in each block, which ties the transport settings to what the engine
 * sees. Two short tests at the end cover the demo phrase and the waveform image.
 */
#include "render/OfflineRenderer.h"
#include "processor/MorvettaAudioProcessor.h"
#include "render/DemoPhrase.h"
#include "render/ParameterTexts.h"
#include "render/RenderFiles.h"
#include "render/WaveformPlot.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace morvetta::render
{
namespace
{

// Builds and seeds the processor inside the call, so no state is carried from one render to the
// next and two calls with equal arguments can be compared sample by sample.
juce::AudioBuffer<float> renderInput (const juce::AudioBuffer<float>& input, int blockSize, double tailSeconds)
{
    MorvettaAudioProcessor processor;
    processor.seedRandom (5);
    return OfflineRenderer::render (processor, input, 22050.0, blockSize, tailSeconds);
}

juce::AudioBuffer<float> renderDemo (int blockSize, double tailSeconds, int channels = 2)
{
    auto demo = DemoPhrase::synthesise (22050.0);
    // The last argument keeps the existing samples, so asking for one channel leaves the left one
    // as mono input.
    demo.setSize (channels, demo.getNumSamples(), true);
    return renderInput (demo, blockSize, tailSeconds);
}

TEST (OfflineRendererTest, TheTailLetsTheEchoesRingOut)
{
    const auto output = renderDemo (512, 2.0);
    const int phrase = DemoPhrase::synthesise (22050.0).getNumSamples();

    EXPECT_EQ (output.getNumChannels(), 2);
    // A tail of 2 seconds at 22050 Hz is 44100 samples on top of the phrase.
    EXPECT_EQ (output.getNumSamples(), phrase + 44100);
    // The level is taken over the first second after the input has ended, so only echoes can
    // produce it.
    EXPECT_GT (output.getRMSLevel (0, phrase, 22050), 1.0e-3f);
}

// Both ends of the rate range are accepted, and NaN is refused although it compares false with
// either limit. The length limit is that of an int sample count, 2147483647. At 1536000 Hz an
// input of 1398 seconds is 2147328000 frames and would fit alone; the 5 second tail takes it over.
TEST (OfflineRendererTest, RefusesRatesTheEngineRefusesAndRendersNoBufferCanHold)
{
    const struct
    {
        double sampleRate, inputSeconds, tailSeconds;
        const char* says; // empty: the render can be made
    } table[] = {
        { 1000.0, 1.0, 5.0, "" },
        { 1536000.0, 2.0, 600.0, "" },
        { 999.0, 1.0, 5.0, "the engine runs at sample rates from 1000 to 1536000 Hz, not 999 Hz" },
        { 1.0, 1.0, 5.0, "from 1000 to 1536000 Hz" },
        { 1.0e7, 1.0, 5.0, "from 1000 to 1536000 Hz" },
        { 0.5, 1.0, 5.0, "from 1000 to 1536000 Hz" },
        { std::numeric_limits<double>::quiet_NaN(), 1.0, 5.0, "from 1000 to 1536000 Hz" },
        { 48000.0, 1.0, 1.0e5, "frames a buffer holds" },
        { 1536000.0, 1398.0, 5.0, "frames a buffer holds" },
    };

    for (const auto& row : table)
    {
        const auto result = OfflineRenderer::check (row.sampleRate, row.inputSeconds, row.tailSeconds);
        EXPECT_EQ (result.failed(), *row.says != '\0') << row.sampleRate << ", " << row.tailSeconds;
        // An empty `says` is contained in any message, so for the accepted rows the line above
        // decides.
        EXPECT_TRUE (result.getErrorMessage().contains (row.says)) << result.getErrorMessage();
    }
}

// 61 does not divide 512, so block borders fall in different places in the two renders. The
// samples must be equal exactly, not just close.
TEST (OfflineRendererTest, BlockSizeDoesNotChangeTheRender)
{
    const auto a = renderDemo (512, 1.0);
    const auto b = renderDemo (61, 1.0);
    for (int i = 0; i < a.getNumSamples(); ++i)
        ASSERT_EQ (a.getSample (1, i), b.getSample (1, i)) << i;
}

TEST (OfflineRendererTest, BadInputSamplesRenderAsZeros)
{
    auto input = DemoPhrase::synthesise (22050.0);
    // Copied before the bad samples go in, so the two inputs differ at those three places only.
    auto zeroed = input;
    input.setSample (0, 2000, std::numeric_limits<float>::quiet_NaN());
    input.setSample (1, 9000, std::numeric_limits<float>::infinity());
    // A finite value, but close to the largest a float can hold; it must be treated like NaN and
    // infinity.
    input.setSample (0, 9001, -3.0e38f);
    for (const auto& [channel, i] : { std::pair { 0, 2000 }, std::pair { 1, 9000 }, std::pair { 0, 9001 } })
        zeroed.setSample (channel, i, 0.0f);

    const auto output = renderInput (input, 300, 1.0);
    const auto expected = renderInput (zeroed, 300, 1.0);
    // Exact comparison also catches NaN in the output, since NaN equals nothing, itself included.
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < output.getNumSamples(); ++i)
            ASSERT_EQ (output.getSample (channel, i), expected.getSample (channel, i)) << channel << ", " << i;
}

TEST (OfflineRendererTest, MonoInputFeedsBothChannels)
{
    // With no tail and a single input channel, sound on output channel 1 must come from the mono
    // input.
    const auto output = renderDemo (512, 0.0, 1);
    EXPECT_GT (output.getRMSLevel (1, 0, output.getNumSamples()), 1.0e-2f);
}

TEST (OfflineRendererTest, ReportsProgressUpToTheEnd)
{
    MorvettaAudioProcessor processor;
    double last = 0.0;
    int calls = 0;
    OfflineRenderer::render (processor, DemoPhrase::synthesise (8000.0), 8000.0, 1000, 1.0, [&] (double done)
                             {
        EXPECT_GE (done, last);
        last = done;
        ++calls; });
    EXPECT_EQ (last, 1.0);
    // The phrase lasts 4 seconds, so with the tail there are 32000 + 8000 samples, which makes 40
    // blocks of 1000 and one call for each.
    EXPECT_EQ (calls, 40);
}

// One render of the demo at 8 kHz, written to a WAV file as the command line writes it.
juce::MemoryBlock renderedFile (int algorithm, TransportSettings transport, const char* fixSync = "Off")
{
    MorvettaAudioProcessor processor;
    // The host side takes values from 0 to 1, so the five algorithms lie at quarters: index 3
    // becomes 0.75.
    processor.getParameters()[0]->setValueNotifyingHost (static_cast<float> (algorithm) / 4.0f);
    EXPECT_TRUE (ParameterTexts (processor).apply ("fixSync", fixSync).wasOk());
    processor.seedRandom (11);
    const auto output = OfflineRenderer::render (processor, DemoPhrase::synthesise (8000.0), 8000.0, 256, 1.0, {}, transport);

    // The temporary file is deleted when this object goes out of scope, so its bytes are read into
    // memory before the return.
    const juce::TemporaryFile file (".wav");
    RenderFiles files;
    EXPECT_TRUE (files.write (file.getFile(), output, 8000.0, {}).wasOk());
    juce::MemoryBlock bytes;
    file.getFile().loadFileAsData (bytes);
    return bytes;
}

TEST (OfflineRendererTest, EqualSeedsRenderEqualFilesForEveryAlgorithmAndTransport)
{
    for (auto mode : { RenderTransport::none, RenderTransport::stopped, RenderTransport::playing })
        for (int algorithm = 0; algorithm < 5; ++algorithm)
        {
            const auto first = renderedFile (algorithm, { mode, 2.0, {} });
            // Five seconds at 8 kHz are 40000 frames, and a real file needs more than a byte for
            // each. Without this, two empty files would count as equal.
            EXPECT_GT (first.getSize(), 8000u * 5u);
            EXPECT_EQ (first, renderedFile (algorithm, { mode, 2.0, {} })) << "algorithm " << algorithm << ", transport " << static_cast<int> (mode);
        }
}

// The sweep reads the transport while it plays and the render's own clock otherwise, which
// starts at 0 like a stopped transport's stand-in.
TEST (OfflineRendererTest, FlangoidSweepsWithAPlayingTransportOnly)
{
    const int flangoid = 3;
    // The third setting is varied here by its start position, 0 against 1.5 seconds: it must
    // matter while the transport plays and make no difference while it is stopped.
    EXPECT_NE (renderedFile (flangoid, { RenderTransport::playing, 0.0, {} }), renderedFile (flangoid, { RenderTransport::playing, 1.5, {} }));
    EXPECT_EQ (renderedFile (flangoid, { RenderTransport::stopped, 0.0, {} }), renderedFile (flangoid, { RenderTransport::stopped, 1.5, {} }));
    EXPECT_EQ (renderedFile (flangoid, { RenderTransport::none, 0.0, {} }), renderedFile (flangoid, { RenderTransport::stopped, 1.5, {} }));
}

// What the processor finds on its play head in each block.
class PlayHeadProbe : public MorvettaAudioProcessor
{
public:
    // Records first and then runs the real processing, so the render goes on as usual. This
    // override would hide the base class's other processBlock overloads, which the using
    // declaration below brings back.
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override
    {
        auto* shown = getPlayHead();
        // The entry is added before the null check, so a block without a play head is counted too
        // and the number of entries is the number of blocks.
        seen.emplace_back();
        if (shown != nullptr)
            seen.back() = shown->getPosition();
        MorvettaAudioProcessor::processBlock (buffer, midi);
    }
    using MorvettaAudioProcessor::processBlock;

    // The outer optional is empty if the block had no play head, the inner one if a play head was
    // there but gave no position.
    std::vector<std::optional<juce::Optional<juce::AudioPlayHead::PositionInfo>>> seen;
};

TEST (OfflineRendererTest, ThePlayHeadCarriesTheTempoAndWithoutATransportNothingElse)
{
    // Without a transport, a play head appears only if a tempo is given. With one, stopped or
    // playing, a missing tempo is reported as 120.
    const struct
    {
        RenderTransport mode;
        std::optional<double> bpm;
        bool playHead, playing;
        double reportedBpm;
    } table[] = {
        { RenderTransport::none, std::nullopt, false, false, 0.0 },
        { RenderTransport::none, 90.0, true, false, 90.0 },
        { RenderTransport::stopped, std::nullopt, true, false, 120.0 },
        { RenderTransport::stopped, 20.0, true, false, 20.0 },
        { RenderTransport::playing, std::nullopt, true, true, 120.0 },
        { RenderTransport::playing, 999.0, true, true, 999.0 },
    };

    for (const auto& row : table)
    {
        SCOPED_TRACE (juce::String (static_cast<int> (row.mode)) + ", bpm " + juce::String (row.bpm.value_or (0.0)));
        PlayHeadProbe processor;
        // 1000 samples in blocks of 400 make three blocks, the last one of 200.
        juce::AudioBuffer<float> input (2, 1000);
        input.clear();
        OfflineRenderer::render (processor, input, 8000.0, 400, 0.0, {}, { row.mode, 1.0, row.bpm });

        ASSERT_EQ (processor.seen.size(), 3u);
        for (size_t block = 0; block < processor.seen.size(); ++block)
        {
            const auto& seen = processor.seen[block];
            ASSERT_EQ (seen.has_value(), row.playHead) << block;
            if (! row.playHead)
                continue;

            ASSERT_TRUE (seen->hasValue()) << block;
            // The first star opens the recorded entry, the second the position inside it; both
            // were asserted above.
            const auto& position = **seen;
            EXPECT_EQ (position.getBpm(), juce::makeOptional (row.reportedBpm)) << block;
            EXPECT_EQ (position.getIsPlaying(), row.playing) << block;
            // A tempo without a transport comes alone: no position in samples or seconds.
            const bool timed = row.mode != RenderTransport::none;
            EXPECT_EQ (position.getTimeInSamples().hasValue(), timed) << block;
            EXPECT_EQ (position.getTimeInSeconds().hasValue(), timed) << block;
            if (timed)
            {
                // The transport starts at 1 second, which is sample 8000. Playing, the three
                // blocks begin at 8000, 8400 and 8800; stopped, they stay at 8000.
                EXPECT_EQ (*position.getTimeInSamples(), 8000 + (row.playing ? static_cast<juce::int64> (block) * 400 : 0)) << block;
            }
        }
    }
}

// Fix Sync off, the tempo reaches nothing; a tempo without a transport leaves the sweep on
// the render's own clock, exactly as with no play head.
TEST (OfflineRendererTest, ATempoChangesNoRenderWhileFixSyncIsOff)
{
    const int flangoid = 3;
    const auto withoutPlayHead = renderedFile (flangoid, { RenderTransport::none, 0.0, std::nullopt });
    // The tempos include 120, the default, and values far to either side of it.
    for (const auto bpm : { 20.0, 120.0, 999.0 })
    {
        EXPECT_EQ (renderedFile (flangoid, { RenderTransport::none, 0.0, bpm }), withoutPlayHead) << bpm;
        EXPECT_EQ (renderedFile (1, { RenderTransport::playing, 0.5, bpm }), renderedFile (1, { RenderTransport::playing, 0.5, std::nullopt })) << bpm;
    }
}

// The sample after `from` at which the left output first reaches `level`, or -1.
int firstSampleAbove (const juce::AudioBuffer<float>& output, int from, float level)
{
    // The search starts at `from` itself, so a dry signal let through at the impulse would be
    // found as 0.
    for (int i = from; i < output.getNumSamples(); ++i)
        if (std::abs (output.getSample (0, i)) >= level)
            return i - from;
    return -1;
}

// With Fix Sync on, the first echo of an impulse comes a note length after it at the tempo
// the render gives: the play head's, or 120 bpm where there is none.
TEST (OfflineRendererTest, TheFirstEchoOfASyncedFixDelayFollowsTheGivenTempo)
{
    constexpr double rate = 48000.0;
    // A quarter note lasts 60000 / bpm milliseconds. An eighth at 120 bpm is 250, a dotted eighth
    // at 150 is 200 * 1.5 = 300, and a sixteenth triplet at the fallback of 120 is 125 / 1.5,
    // about 83.3.
    const struct
    {
        RenderTransport mode;
        std::optional<double> bpm;
        const char* division;
        double milliseconds;
    } table[] = {
        { RenderTransport::playing, 120.0, "1/8", 250.0 },
        { RenderTransport::stopped, 90.0, "1/4", 60000.0 / 90.0 },
        { RenderTransport::none, 150.0, "1/8D", 300.0 },
        { RenderTransport::none, std::nullopt, "1/16T", 125.0 / 1.5 },
        { RenderTransport::playing, 60.0, "1/2", 700.0 }, // 2000 ms, limited to Fix Delay's range
    };

    for (const auto& row : table)
    {
        SCOPED_TRACE (juce::String (row.division) + " at " + juce::String (row.bpm.value_or (0.0)) + " bpm");
        MorvettaAudioProcessor processor;
        processor.seedRandom (3);
        const ParameterTexts texts (processor);
        // Clear echoes: the nearest Var Delay, no feedback, no ducking, the wet signal only.
        for (const auto& [id, text] : { std::pair { "fixSync", row.division }, { "size", "5" }, { "amount", "0" }, { "mix", "100" }, { "highCut", "16000" }, { "threshold", "-4" } })
            ASSERT_TRUE (texts.apply (id, text).wasOk()) << id;

        // The impulse comes after a second of silence, once grains overlap everywhere.
        juce::AudioBuffer<float> input (2, static_cast<int> (rate));
        input.clear();
        // The impulse is the input's last sample, so the echo falls in the tail. One second of
        // tail is enough for the longest delay in the table, 700 ms.
        const int impulse = input.getNumSamples() - 1;
        input.setSample (0, impulse, 0.5f);
        input.setSample (1, impulse, 0.5f);
        const auto output = OfflineRenderer::render (processor, input, rate, 512, 1.0, {}, { row.mode, 0.0, row.bpm });

        // Each grain reads between Fix Delay and Fix Delay + Var Delay (5 ms); its read
        // interpolates across two samples either side of the delay it rounds to.
        const auto echo = firstSampleAbove (output, impulse, 1.0e-3f);
        // The note length in samples: 250 ms at 48 kHz is 12000, so the echo must arrive between
        // 11998 and 12242. If none is found, the -1 fails the lower bound.
        const double note = row.milliseconds * rate / 1000.0;
        EXPECT_GE (echo, note - 2.0);
        EXPECT_LE (echo, note + 5.0 * rate / 1000.0 + 2.0);
    }
}

TEST (DemoPhraseTest, IsAShortStereoPhrase)
{
    const auto demo = DemoPhrase::synthesise (48000.0);
    EXPECT_EQ (demo.getNumChannels(), 2);
    EXPECT_EQ (demo.getNumSamples(), 4 * 48000);
    // The peak over both channels must be exactly half of full scale.
    EXPECT_FLOAT_EQ (demo.getMagnitude (0, demo.getNumSamples()), 0.5f);
    // The left channel must sound in the first second and the right one in the second, so neither
    // may be silent there.
    EXPECT_GT (demo.getRMSLevel (0, 0, 48000), 0.01f);
    EXPECT_GT (demo.getRMSLevel (1, 48000, 48000), 0.01f);
}

TEST (WaveformPlotTest, DrawsFourPanelsAndSavesAPng)
{
    const auto demo = DemoPhrase::synthesise (8000.0);
    const auto image = WaveformPlot::draw (demo, demo, 8000.0);
    EXPECT_EQ (image.getWidth(), 1200);
    EXPECT_EQ (image.getHeight(), 800);
    // Two points in the same column must differ in colour, so an image filled with a single colour
    // fails.
    EXPECT_NE (image.getPixelAt (30, 110), image.getPixelAt (30, 10));

    const juce::TemporaryFile file (".png");
    ASSERT_TRUE (WaveformPlot::save (image, file.getFile()).wasOk());
    // Reading the file back shows that it can be decoded as an image, not merely that something
    // was written.
    const auto loaded = juce::ImageFileFormat::loadFrom (file.getFile());
    EXPECT_EQ (loaded.getWidth(), 1200);
}

} // namespace
} // namespace morvetta::render
