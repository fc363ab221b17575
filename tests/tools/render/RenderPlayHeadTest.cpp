#include "render/RenderPlayHead.h"

#include <gtest/gtest.h>

namespace morvetta::render
{
namespace
{

TEST (RenderPlayHeadTest, ATransportReportsItsTempoBesideItsPosition)
{
    const struct
    {
        bool playing;
        double bpm;
        juce::int64 expectedSample; // after 4800 samples rendered from 0.5 s at 48 kHz
    } table[] = {
        { true, 90.0, 24000 + 4800 },
        { false, 150.0, 24000 },
        { true, 999.0, 24000 + 4800 },
    };

    for (const auto& row : table)
    {
        RenderPlayHead playHead (row.playing, 0.5, 48000.0);
        playHead.setTempo (row.bpm, false);
        playHead.setSamplesRendered (4800);
        const auto position = playHead.getPosition();
        ASSERT_TRUE (position.hasValue());
        EXPECT_EQ (position->getBpm(), juce::makeOptional (row.bpm));
        EXPECT_EQ (position->getIsPlaying(), row.playing);
        EXPECT_EQ (position->getTimeInSamples(), juce::makeOptional (row.expectedSample));
        EXPECT_EQ (position->getTimeInSeconds(), juce::makeOptional (static_cast<double> (row.expectedSample) / 48000.0));
    }
}

// A host without a transport that still tells its tempo: the plug-in must find nothing but
// the tempo, so that its clock runs as with no play head at all.
TEST (RenderPlayHeadTest, ATempoAloneIsAllItReportsWithoutATransport)
{
    RenderPlayHead playHead (false, 2.0, 44100.0);
    playHead.setTempo (87.5, true);
    playHead.setSamplesRendered (1000);

    juce::AudioPlayHead::PositionInfo onlyTempo;
    onlyTempo.setBpm (87.5);
    const auto position = playHead.getPosition();
    ASSERT_TRUE (position.hasValue());
    EXPECT_TRUE (*position == onlyTempo);
    EXPECT_FALSE (position->getIsPlaying());
    EXPECT_FALSE (position->getTimeInSamples().hasValue());
    EXPECT_FALSE (position->getTimeInSeconds().hasValue());
}

} // namespace
} // namespace morvetta::render
