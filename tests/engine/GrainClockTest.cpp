#include "engine/BareEngine.h"
#include "engine/EngineTestRig.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace morvetta::test
{
namespace
{
// A transport that reports only the fields it is given, each as it stands, and keeps them
// where they are from block to block.
class FieldPlayHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setIsPlaying (playing);
        if (samples.has_value())
            info.setTimeInSamples (*samples);
        if (seconds.has_value())
            info.setTimeInSeconds (*seconds);
        return info;
    }

    bool playing = false;
    std::optional<juce::int64> samples;
    std::optional<double> seconds;
};

juce::AudioBuffer<float> renderWith (const FieldPlayHead& head, int algorithm)
{
    EngineTestRig rig (48000.0, false);
    FieldPlayHead kept (head);
    rig.processor.setPlayHead (&kept);
    rig.set (ids::algorithm, static_cast<float> (algorithm));
    // Wet alone, so that a silenced wet path shows as silence.
    rig.set (ids::mix, 100.0f);
    return rig.render (noiseBursts (24000, 48000.0, 5), 512);
}

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr juce::int64 int64Lowest = std::numeric_limits<juce::int64>::lowest();
constexpr juce::int64 beyondExactDoubles = (juce::int64 (1) << 53) + 1;

struct Field
{
    const char* name;
    bool playing;
    std::optional<juce::int64> samples;
    std::optional<double> seconds;
};
} // namespace

// A host's time that is not a number, or is far beyond any session, counts as absent: it
// must neither silence the all-pass algorithms nor move the grains anywhere.
TEST (GrainClockTest, ATimeThatIsNotANumberCountsAsAbsent)
{
    const Field bad[] = {
        { "seconds NaN", true, 0, nan },
        { "seconds +inf", true, 0, infinity },
        { "seconds -inf", false, std::nullopt, -infinity },
        { "seconds beyond 1e9", true, 0, 1.0e9 * 1.5 },
        { "seconds beyond -1e9", false, std::nullopt, -2.0e12 },
        { "samples INT64_MIN", true, int64Lowest, std::nullopt },
        { "samples INT64_MAX", true, std::numeric_limits<juce::int64>::max(), std::nullopt },
        { "samples beyond 2^53", true, beyondExactDoubles, std::nullopt },
        { "samples beyond -2^53", true, -beyondExactDoubles, std::nullopt },
        { "both bad", true, int64Lowest, nan },
        { "zero stands for absent", true, 0, 0.0 },
    };

    for (int algorithm = 0; algorithm < 5; ++algorithm)
    {
        for (const auto& field : bad)
        {
            SCOPED_TRACE (juce::String (field.name) + ", algorithm " + juce::String (algorithm));
            FieldPlayHead badHead, absentHead;
            badHead.playing = absentHead.playing = field.playing;
            badHead.samples = field.samples;
            badHead.seconds = field.seconds;
            if (field.samples.has_value())
                absentHead.samples = 0;

            const auto withBadField = renderWith (badHead, algorithm);
            EXPECT_TRUE (identical (withBadField, renderWith (absentHead, algorithm)));
            EXPECT_GT (withBadField.getMagnitude (0, withBadField.getNumSamples()), 0.0f);
        }
    }
}

// A pre-roll, and times up to the bounds, are real positions that the grains follow.
TEST (GrainClockTest, NegativeAndLargeTimesWithinTheBoundsAreFollowed)
{
    const Field good[] = {
        { "pre-roll in samples", true, -14400, std::nullopt },
        { "pre-roll in seconds", true, 0, -0.3 },
        { "seconds near 1e9", true, 0, 9.0e8 + 0.25 },
        { "samples at 2^53", true, juce::int64 (1) << 53, std::nullopt },
    };

    FieldPlayHead atZero;
    atZero.playing = true;
    atZero.samples = 0;
    atZero.seconds = 0.0;

    for (const auto& field : good)
    {
        SCOPED_TRACE (field.name);
        FieldPlayHead head;
        head.playing = field.playing;
        head.samples = field.samples;
        head.seconds = field.seconds;
        // Phasoid follows the seconds through its all-pass, Flangoid the samples.
        const int algorithm = field.seconds.has_value() ? 4 : 3;
        EXPECT_FALSE (identical (renderWith (head, algorithm), renderWith (atZero, algorithm)));
    }
}

// Without a playing transport a grain's time is minus the seconds of the samples the
// engine was given since prepare before the block: blocks it passed through count, and
// a prepare starts again from zero.
TEST (GrainClockTest, WithoutATransportGrainsFollowTheSamplesGivenSincePrepare)
{
    constexpr double rate = 48000.0;
    BareEngine bare (rate);
    bare.settings.algorithm = 3.0f;

    auto firstGrainAfter = [&] (int passedThrough)
    {
        bare.prepare();
        juce::AudioBuffer<float> mono (2, passedThrough), empty (2, 0);
        mono.clear();
        bare.engine.process (mono, 1, nullptr);
        bare.engine.process (empty, 2, nullptr);
        bare.run (1);
        const auto& set = bare.engine.getTapSetA();
        return set.getDelay (set.getLastSlot());
    };

    auto expectedDelay = [&] (juce::int64 samplesBefore)
    {
        const GrainPositions::GrainStart start { 3, 31.0f, 414.0f, -1, (0.0 - 1000.0 * static_cast<double> (samplesBefore) / rate) / 1000.0 };
        juce::Random unused;
        return bare.engine.getPositions().delayFor (GrainPositions::TapSide::left, start, unused);
    };

    // The first grain starts in the block after those given, so nothing else moves it.
    for (const int passedThrough : { 0, 12000, 30000, 71999 })
    {
        SCOPED_TRACE (passedThrough);
        const int delay = firstGrainAfter (passedThrough);
        EXPECT_EQ (delay, expectedDelay (passedThrough));
    }
    EXPECT_NE (expectedDelay (12000), expectedDelay (0));
}

} // namespace morvetta::test
