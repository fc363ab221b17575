#include "host/HostedPlugin.h"
#include "support/SameBits.h"

#include <gtest/gtest.h>

#include <cmath>

// The tempo a host gives and the clock a host without a transport leaves the plug-in, seen
// from outside through JUCE's hosting classes, as a DAW sees them.
namespace
{
using Format = HostedPlugin::Format;

constexpr double rate = 48000.0;
constexpr int blockSize = 512;

// A host's transport playing at a tempo the test sets, moved on by the test after each
// block.
class TempoPlayHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setIsPlaying (true);
        info.setBpm (bpm);
        info.setTimeInSamples (samples);
        info.setTimeInSeconds (static_cast<double> (samples) / rate);
        info.setPpqPosition (static_cast<double> (samples) / rate * bpm / 60.0);
        info.setTimeSignature (TimeSignature {});
        return info;
    }

    double bpm = 120.0;
    juce::int64 samples = 0;
};

// Sets a parameter by its host name to a value in 0...1; fails the test when it is missing.
void setParameter (juce::AudioPluginInstance& instance, const juce::String& name, float normalised)
{
    for (auto* parameter : instance.getParameters())
        if (parameter->getName (100) == name)
        {
            parameter->setValueNotifyingHost (normalised);
            return;
        }
    ADD_FAILURE() << "no parameter " << name;
}

// Runs the input through the instance block by block, in place, moving the play head on.
void process (juce::AudioPluginInstance& instance, juce::AudioBuffer<float>& audio, TempoPlayHead* playHead = nullptr)
{
    juce::MidiBuffer midi;
    for (int start = 0; start < audio.getNumSamples(); start += blockSize)
    {
        juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), audio.getNumChannels(), start, std::min (blockSize, audio.getNumSamples() - start));
        instance.processBlock (block, midi);
        midi.clear();
        if (playHead != nullptr)
            playHead->samples += block.getNumSamples();
    }
}

// The samples from `from` to the first one of the left channel that reaches `level`, or -1.
int samplesUntilAbove (const juce::AudioBuffer<float>& audio, int from, float level)
{
    for (int i = from; i < audio.getNumSamples(); ++i)
        if (std::abs (audio.getSample (0, i)) >= level)
            return i - from;
    return -1;
}
} // namespace

// A tempo change moves a synced Fix Delay from one note length to the other: grains that
// start after the change read at the new length.
TEST (TempoHostTest, TheFirstEchoFollowsTheTransportsTempo)
{
    auto instance = HostedPlugin::instantiate (Format::vst3, rate, blockSize);
    ASSERT_NE (instance, nullptr);
    TempoPlayHead playHead;
    instance->setPlayHead (&playHead);
    instance->prepareToPlay (rate, blockSize);

    // Clean Rand, Var Delay at its 5 ms, no feedback, no ducking of the echoes (Threshold
    // at its top, above the impulse), no high cut to blur the onset, the wet signal only,
    // and Fix Delay following an eighth note.
    for (const auto& [name, value] : { std::pair { "Algorithm", 0.0f }, { "Var Delay (ms)", 0.0f }, { "Feedback", 0.0f }, { "Threshold dB", 1.0f }, { "High Cut Hz", 1.0f }, { "Wet/Dry", 1.0f }, { "Fix Sync", 6.0f / 12.0f } })
        setParameter (*instance, name, value);

    const struct
    {
        double bpm;
        double eighthMs;
    } tempos[] = { { 100.0, 300.0 }, { 150.0, 200.0 } };

    for (const auto& [bpm, eighthMs] : tempos)
    {
        SCOPED_TRACE (juce::String (bpm) + " bpm");
        playHead.bpm = bpm;

        // Two seconds of silence let every grain begun at the other tempo end, then an
        // impulse (below the limiters' thresholds) and a second for its echo.
        juce::AudioBuffer<float> audio (2, static_cast<int> (3.0 * rate));
        audio.clear();
        const int impulse = static_cast<int> (2.0 * rate);
        audio.setSample (0, impulse, 0.5f);
        audio.setSample (1, impulse, 0.5f);
        process (*instance, audio, &playHead);

        ASSERT_LT (audio.getMagnitude (0, 0, impulse), 1.0e-3f) << "echoes before the impulse";

        // Each grain reads the line at its own delay from Fix Delay to Fix Delay + Var
        // Delay (240 samples here), fixed at its start; a read between samples interpolates
        // over the two on either side, so the onset may come up to 2 samples early.
        const auto echo = samplesUntilAbove (audio, impulse, 1.0e-3f);
        const double note = eighthMs * rate / 1000.0;
        EXPECT_GE (echo, note - 2.0);
        EXPECT_LE (echo, note + 5.0 * rate / 1000.0 + 2.0);
    }

    instance->setPlayHead (nullptr);
}

namespace
{
class ClockHostTest : public ::testing::TestWithParam<Format>
{
protected:
    static constexpr double inputSeconds = 3.0;
    static constexpr double totalSeconds = 7.0;

    // Flangoid's sweep with no play head, fed seeded noise then silence. Flangoid draws no
    // random numbers, so nothing but the clock can tell two renders apart.
    static juce::AudioBuffer<float> renderFlangoid (Format format)
    {
        auto instance = HostedPlugin::instantiate (format, rate, blockSize);
        if (instance == nullptr)
            return {};
        setParameter (*instance, "Algorithm", 3.0f / 4.0f);
        instance->prepareToPlay (rate, blockSize);

        juce::AudioBuffer<float> audio (2, static_cast<int> (totalSeconds * rate));
        audio.clear();
        juce::Random random (17);
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < static_cast<int> (inputSeconds * rate); ++i)
                audio.setSample (channel, i, (random.nextFloat() * 2.0f - 1.0f) * 0.5f);

        process (*instance, audio);
        instance->releaseResources();
        return audio;
    }

    static float levelDb (const juce::AudioBuffer<float>& audio, double fromSeconds, double seconds)
    {
        const auto rms = audio.getRMSLevel (0, static_cast<int> (fromSeconds * rate), static_cast<int> (seconds * rate));
        return juce::Decibels::gainToDecibels (rms, -300.0f);
    }
};
} // namespace

// Without a transport the sweep follows the samples processed, not the wall clock, so a
// host rendering faster than real time hears what real time would give, every time.
TEST_P (ClockHostTest, FlangoidWithoutAPlayHeadRendersTheSameBytesTwice)
{
    const auto first = renderFlangoid (GetParam());
    const auto second = renderFlangoid (GetParam());
    ASSERT_EQ (first.getNumSamples(), static_cast<int> (totalSeconds * rate));
    ASSERT_EQ (second.getNumSamples(), first.getNumSamples());

    for (int channel = 0; channel < 2; ++channel)
        EXPECT_TRUE (morvetta::test::sameBits (first.getReadPointer (channel), second.getReadPointer (channel), static_cast<size_t> (first.getNumSamples())))
            << "channel " << channel;
}

// With the sweep standing still on a wall clock that hardly moves, the default feedback
// rang on at about -24 dBFS; on the samples' own clock it dies away within seconds.
TEST_P (ClockHostTest, FlangoidWithoutAPlayHeadDecaysAfterItsInputEnds)
{
    const auto audio = renderFlangoid (GetParam());
    ASSERT_EQ (audio.getNumSamples(), static_cast<int> (totalSeconds * rate));

    const auto atTheEnd = levelDb (audio, inputSeconds - 0.5, 0.5);
    const auto later = levelDb (audio, inputSeconds + 3.0, 0.5);
    EXPECT_GT (atTheEnd, -20.0f);
    EXPECT_LT (later, atTheEnd - 40.0f) << "at the input's end " << atTheEnd << " dB";
}

INSTANTIATE_TEST_SUITE_P (AllFormats,
                          ClockHostTest,
                          ::testing::Values (Format::vst3, Format::vst2, Format::lv2),
                          [] (const auto& testInfo)
                          { return std::string (HostedPlugin::formatName (testInfo.param)); });
