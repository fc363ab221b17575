#include "render/RenderCommandLine.h"

#include <gtest/gtest.h>

namespace morvetta::render
{
namespace
{

juce::Result parse (const juce::String& line, RenderSettings& settings)
{
    return RenderCommandLine().parse (juce::StringArray::fromTokens (line, " ", ""), settings);
}

TEST (RenderCommandLineTest, ReadsEveryOption)
{
    RenderSettings settings;
    const auto result = parse ("in.wav --output out.flac --sample-rate 44100 --block 37 --tail 2.5 --set mix=50 --set=algorithm=Phasoid --seed -12 --plot p.png --preset Factory/Grotto --list-presets", settings);

    ASSERT_TRUE (result.wasOk()) << result.getErrorMessage();
    EXPECT_EQ (settings.input.getFileName(), "in.wav");
    EXPECT_EQ (settings.output.getFileName(), "out.flac");
    EXPECT_EQ (settings.sampleRate, 44100.0);
    EXPECT_EQ (settings.blockSize, 37);
    EXPECT_EQ (settings.tailSeconds, 2.5);
    ASSERT_EQ (settings.parameterTexts.size(), 2u);
    EXPECT_EQ (settings.parameterTexts[1].first, "algorithm");
    EXPECT_EQ (settings.parameterTexts[1].second, "Phasoid");
    EXPECT_EQ (settings.seed, -12);
    EXPECT_EQ (settings.plot.getFileName(), "p.png");
    EXPECT_EQ (settings.preset, "Factory/Grotto");
    EXPECT_TRUE (settings.presetListWanted);
    EXPECT_FALSE (settings.helpWanted);
}

TEST (RenderCommandLineTest, WithoutArgumentsRendersTheDemoWithDefaults)
{
    RenderSettings settings;
    ASSERT_TRUE (parse ("", settings).wasOk());
    EXPECT_EQ (settings.input, juce::File());
    EXPECT_FALSE (settings.sampleRate.has_value());
    EXPECT_FALSE (settings.seed.has_value());
    EXPECT_EQ (settings.blockSize, 512);
    EXPECT_EQ (settings.transport.mode, RenderTransport::none);
    EXPECT_EQ (settings.transport.startSeconds, 0.0);
}

TEST (RenderCommandLineTest, ReadsTheTransport)
{
    RenderSettings settings;
    ASSERT_TRUE (parse ("--transport playing --start 12.5", settings).wasOk());
    EXPECT_EQ (settings.transport.mode, RenderTransport::playing);
    EXPECT_EQ (settings.transport.startSeconds, 12.5);
    ASSERT_TRUE (parse ("--transport=stopped", settings).wasOk());
    EXPECT_EQ (settings.transport.mode, RenderTransport::stopped);
}

TEST (RenderCommandLineTest, RefusesWhatItCannotUse)
{
    const struct
    {
        const char* line;
        const char* says;
    } table[] = {
        { "--frobnicate", "unknown option" },
        { "--block 0", "--block needs" },
        { "--block 1.5", "--block needs" },
        { "--sample-rate -3", "--sample-rate needs" },
        { "--tail x", "--tail needs" },
        { "--set mix", "ID=VALUE" },
        { "--seed 1e3", "--seed needs" },
        { "--output", "needs a value" },
        { "a.wav b.wav", "only one input" },
        { "--preset Grotto", "--preset needs GROUP/NAME" },
        { "--transport rolling", "--transport takes none, stopped or playing, not \"rolling\"" },
        { "--start -1", "--start needs" },
    };

    for (const auto& row : table)
    {
        RenderSettings settings;
        const auto result = parse (row.line, settings);
        EXPECT_TRUE (result.failed()) << row.line;
        EXPECT_TRUE (result.getErrorMessage().contains (row.says)) << row.line << ": " << result.getErrorMessage();
    }
}

TEST (RenderCommandLineTest, UnknownOptionsShowTheUsage)
{
    RenderSettings settings;
    const auto result = parse ("--nope", settings);
    for (const auto* option : { "--output", "--sample-rate", "--block", "--tail", "--set", "--seed", "--transport", "--start", "--plot", "--help" })
        EXPECT_TRUE (result.getErrorMessage().contains (option)) << option;
}

} // namespace
} // namespace morvetta::render
