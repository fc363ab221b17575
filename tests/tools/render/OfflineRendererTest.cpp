#include "render/OfflineRenderer.h"
#include "processor/MorvettaAudioProcessor.h"
#include "render/DemoPhrase.h"
#include "render/RenderFiles.h"
#include "render/WaveformPlot.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>

namespace morvetta::render
{
namespace
{

juce::AudioBuffer<float> renderInput (const juce::AudioBuffer<float>& input, int blockSize, double tailSeconds)
{
    MorvettaAudioProcessor processor;
    processor.seedRandom (5);
    return OfflineRenderer::render (processor, input, 22050.0, blockSize, tailSeconds);
}

juce::AudioBuffer<float> renderDemo (int blockSize, double tailSeconds, int channels = 2)
{
    auto demo = DemoPhrase::synthesise (22050.0);
    demo.setSize (channels, demo.getNumSamples(), true);
    return renderInput (demo, blockSize, tailSeconds);
}

TEST (OfflineRendererTest, TheTailLetsTheEchoesRingOut)
{
    const auto output = renderDemo (512, 2.0);
    const int phrase = DemoPhrase::synthesise (22050.0).getNumSamples();

    EXPECT_EQ (output.getNumChannels(), 2);
    EXPECT_EQ (output.getNumSamples(), phrase + 44100);
    EXPECT_GT (output.getRMSLevel (0, phrase, 22050), 1.0e-3f);
}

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
        EXPECT_TRUE (result.getErrorMessage().contains (row.says)) << result.getErrorMessage();
    }
}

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
    auto zeroed = input;
    input.setSample (0, 2000, std::numeric_limits<float>::quiet_NaN());
    input.setSample (1, 9000, std::numeric_limits<float>::infinity());
    input.setSample (0, 9001, -3.0e38f);
    for (const auto& [channel, i] : { std::pair { 0, 2000 }, std::pair { 1, 9000 }, std::pair { 0, 9001 } })
        zeroed.setSample (channel, i, 0.0f);

    const auto output = renderInput (input, 300, 1.0);
    const auto expected = renderInput (zeroed, 300, 1.0);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < output.getNumSamples(); ++i)
            ASSERT_EQ (output.getSample (channel, i), expected.getSample (channel, i)) << channel << ", " << i;
}

TEST (OfflineRendererTest, MonoInputFeedsBothChannels)
{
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
    EXPECT_EQ (calls, 40);
}

// One render of the demo at 8 kHz, written to a WAV file as the command line writes it.
juce::MemoryBlock renderedFile (int algorithm, TransportSettings transport)
{
    MorvettaAudioProcessor processor;
    processor.getParameters()[0]->setValueNotifyingHost (static_cast<float> (algorithm) / 4.0f);
    processor.seedRandom (11);
    const auto output = OfflineRenderer::render (processor, DemoPhrase::synthesise (8000.0), 8000.0, 256, 1.0, {}, transport);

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
            const auto first = renderedFile (algorithm, { mode, 2.0 });
            EXPECT_GT (first.getSize(), 8000u * 5u);
            EXPECT_EQ (first, renderedFile (algorithm, { mode, 2.0 })) << "algorithm " << algorithm << ", transport " << static_cast<int> (mode);
        }
}

// The sweep reads the transport while it plays and the render's own clock otherwise, which
// starts at 0 like a stopped transport's stand-in.
TEST (OfflineRendererTest, FlangoidSweepsWithAPlayingTransportOnly)
{
    const int flangoid = 3;
    EXPECT_NE (renderedFile (flangoid, { RenderTransport::playing, 0.0 }), renderedFile (flangoid, { RenderTransport::playing, 1.5 }));
    EXPECT_EQ (renderedFile (flangoid, { RenderTransport::stopped, 0.0 }), renderedFile (flangoid, { RenderTransport::stopped, 1.5 }));
    EXPECT_EQ (renderedFile (flangoid, { RenderTransport::none, 0.0 }), renderedFile (flangoid, { RenderTransport::stopped, 1.5 }));
}

TEST (DemoPhraseTest, IsAShortStereoPhrase)
{
    const auto demo = DemoPhrase::synthesise (48000.0);
    EXPECT_EQ (demo.getNumChannels(), 2);
    EXPECT_EQ (demo.getNumSamples(), 4 * 48000);
    EXPECT_FLOAT_EQ (demo.getMagnitude (0, demo.getNumSamples()), 0.5f);
    EXPECT_GT (demo.getRMSLevel (0, 0, 48000), 0.01f);
    EXPECT_GT (demo.getRMSLevel (1, 48000, 48000), 0.01f);
}

TEST (WaveformPlotTest, DrawsFourPanelsAndSavesAPng)
{
    const auto demo = DemoPhrase::synthesise (8000.0);
    const auto image = WaveformPlot::draw (demo, demo, 8000.0);
    EXPECT_EQ (image.getWidth(), 1200);
    EXPECT_EQ (image.getHeight(), 800);
    EXPECT_NE (image.getPixelAt (30, 110), image.getPixelAt (30, 10));

    const juce::TemporaryFile file (".png");
    ASSERT_TRUE (WaveformPlot::save (image, file.getFile()).wasOk());
    const auto loaded = juce::ImageFileFormat::loadFrom (file.getFile());
    EXPECT_EQ (loaded.getWidth(), 1200);
}

} // namespace
} // namespace morvetta::render
