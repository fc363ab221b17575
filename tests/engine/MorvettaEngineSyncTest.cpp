#include "engine/EngineTestRig.h"
#include "engine/TempoSync.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace morvetta::test
{
namespace
{

constexpr double rate = 48000.0;
constexpr int blockSize = 480;
// The play head's tempo changes here, and the impulse comes once every grain started
// before the change has ended (grains last a second).
constexpr int tempoChangeAt = 14400;
constexpr int impulseAt = 67200;

struct EchoCase
{
    const char* name;
    std::optional<double> tempoBefore, tempoAfter;
    int division;
    // The tempo whose note the echo must follow.
    double followed;
};

std::ostream& operator<< (std::ostream& out, const EchoCase& c)
{
    return out << c.name;
}

// Where the first echo of an impulse starts: grains of one setting alone, with the
// variable delay at its 5 ms minimum, no feedback, the wet alone and no ducking, so that
// the output stays exactly zero until the first grain reads the impulse.
int firstEchoAfterImpulse (const EchoCase& c)
{
    EngineTestRig rig (rate, true);
    rig.set (ids::algorithm, 0.0f);
    rig.set (ids::size, 5.0f);
    rig.set (ids::amount, 0.0f);
    rig.set (ids::mix, 100.0f);
    rig.set (ids::threshold, -4.0f);
    rig.set (ids::fixSync, static_cast<float> (c.division));

    auto input = silence (impulseAt + static_cast<int> (rate));
    input.setSample (0, impulseAt, 1.0f);
    input.setSample (1, impulseAt, 1.0f);
    juce::AudioBuffer<float> output (input);

    for (int start = 0; start < output.getNumSamples(); start += blockSize)
    {
        rig.playHead.bpm = start < tempoChangeAt ? c.tempoBefore : c.tempoAfter;
        juce::AudioBuffer<float> block (output.getArrayOfWritePointers(), 2, start, blockSize);
        rig.processBlock (block);
    }

    for (int i = 0; i < output.getNumSamples(); ++i)
        if (output.getSample (0, i) != 0.0f || output.getSample (1, i) != 0.0f)
            return i - impulseAt;
    return -1;
}

class MorvettaEngineSyncTest : public testing::TestWithParam<EchoCase>
{
};

TEST_P (MorvettaEngineSyncTest, TheFirstEchoComesAfterTheNoteAtTheHostsTempo)
{
    const auto& c = GetParam();
    const float noteMs = static_cast<float> (60000.0 / c.followed * (c.division == 6 ? 0.5 : (c.division == 9 ? 1.0 : 2.0)));
    EngineTestRig measure (rate, true);
    const auto& positions = measure.engine().getPositions();

    const int echo = firstEchoAfterImpulse (c);
    EXPECT_GE (echo, positions.samples (std::min (noteMs, 700.0f)));
    EXPECT_LE (echo, positions.samples (std::min (noteMs, 700.0f) + 5.0f));
}

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
// fixSync's "1/8", "1/4" and "1/2".
constexpr int eighth = 6, quarter = 9, half = 12;

const EchoCase echoCases[] = {
    { "an eighth at 120 bpm", 120.0, 120.0, eighth, 120.0 },
    { "a quarter at 90 bpm", 90.0, 90.0, quarter, 90.0 },
    { "a half at 60 bpm, held to 700 ms", 60.0, 60.0, half, 60.0 },
    { "the tempo rises", 120.0, 150.0, eighth, 150.0 },
    { "the tempo falls", 150.0, 90.0, eighth, 90.0 },
    { "no tempo at all: 120 bpm", std::nullopt, std::nullopt, eighth, 120.0 },
    { "the tempo goes missing: the last one stays", 90.0, std::nullopt, quarter, 90.0 },
    { "NaN is ignored", 90.0, nan, quarter, 90.0 },
    { "below 20 bpm is ignored", 90.0, 19.5, quarter, 90.0 },
    { "above 999 bpm is ignored", 90.0, 1200.0, quarter, 90.0 },
    { "zero is ignored", 140.0, 0.0, eighth, 140.0 },
    { "an unusable tempo from the start leaves 120", 0.0, std::nullopt, quarter, 120.0 },
};

INSTANTIATE_TEST_SUITE_P (Tempi, MorvettaEngineSyncTest, testing::ValuesIn (echoCases), [] (const testing::TestParamInfo<EchoCase>& param)
                          { return "case" + std::to_string (param.index); });

// Off, the Fix Delay is preDelay's whatever the tempo.
TEST (MorvettaEngineSyncTest, OffTheEchoFollowsFixDelay)
{
    const EchoCase off { "off", 90.0, 90.0, TempoSync::off, 90.0 };
    EngineTestRig measure (rate, true);
    const int echo = firstEchoAfterImpulse (off);
    EXPECT_GE (echo, measure.engine().getPositions().samples (31.0f));
    EXPECT_LE (echo, measure.engine().getPositions().samples (36.0f));
}

} // namespace
} // namespace morvetta::test
