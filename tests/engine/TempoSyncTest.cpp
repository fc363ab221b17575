#include "engine/TempoSync.h"
#include "engine/BareEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace morvetta::test
{
namespace
{

// The argument is expanded before it is unwrapped.
#define MORVETTA_NAMES_OF(choices)    \
    {                                 \
        MORVETTA_CHOICE_NAMES choices \
    }

juce::StringArray divisionNames()
{
    return MORVETTA_NAMES_OF (MORVETTA_NOTE_DIVISIONS);
}

// The beats of a name such as "1/16T": four beats to a whole note, a triplet two thirds of
// the plain note, a dotted one three halves.
double beatsOfName (const juce::String& name)
{
    const double plain = 4.0 / name.fromFirstOccurrenceOf ("/", false, false).getIntValue();
    return name.endsWith ("T") ? plain * 2.0 / 3.0 : (name.endsWith ("D") ? plain * 1.5 : plain);
}

int divisionNamed (const juce::String& name)
{
    return divisionNames().indexOf (name);
}

struct NoteCase
{
    const char* division;
    double bpm;
    float ms;
};

TEST (TempoSyncTest, ANoteLastsItsBeatsAtTheTempoWithinTheFixDelayRange)
{
    const NoteCase cases[] = {
        { "1/8", 120.0, 250.0f },
        { "1/4", 90.0, 666.6667f },
        { "1/2", 60.0, 700.0f },
        // The limits: the longest note at the slowest tempo, the shortest at the fastest,
        // and a tempo no host gives, where the shortest note would fall under 1 ms.
        { "1/2", 20.0, 700.0f },
        { "1/32", 999.0, 7.5075073f },
        { "1/32", 10000.0, 1.0f },
        { "1/16T", 999.0, 10.01001f },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (TempoSync::noteMs (divisionNamed (c.division), c.bpm), c.ms, 1.0e-3) << c.division << " at " << c.bpm;
}

TEST (TempoSyncTest, EveryDivisionFollowsItsNameAtOneTempo)
{
    const auto names = divisionNames();
    ASSERT_EQ (names.size(), 13);
    EXPECT_EQ (names[TempoSync::off], "Off");

    for (const double bpm : { 100.0, 137.5 })
        for (int division = 1; division < names.size(); ++division)
        {
            const double ms = 60000.0 / bpm * beatsOfName (names[division]);
            EXPECT_FLOAT_EQ (TempoSync::noteMs (division, bpm), static_cast<float> (std::min (ms, 700.0))) << names[division] << " at " << bpm;
        }
}

TEST (TempoSyncTest, OnlyTempiFromTwentyToNineHundredNinetyNineAreUsable)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const std::pair<double, bool> cases[] = { { 20.0, true }, { 120.0, true }, { 999.0, true }, { 19.999, false }, { 999.001, false }, { 0.0, false }, { -120.0, false }, { nan, false }, { infinity, false }, { -infinity, false } };

    for (const auto& [bpm, usable] : cases)
        EXPECT_EQ (TempoSync::isUsableTempo (bpm), usable) << bpm;
}

TEST (TempoSyncTest, OffLeavesTheFixDelayToPreDelay)
{
    EngineSettings settings;
    settings.preDelay = 123.5f;
    const auto inputs = settings.inputs();
    EXPECT_EQ (TempoSync::fixDelayMs (inputs, 90.0), 123.5f);

    settings.fixSync = static_cast<float> (divisionNamed ("1/8D"));
    EXPECT_EQ (TempoSync::fixDelayMs (inputs, 90.0), TempoSync::noteMs (divisionNamed ("1/8D"), 90.0));
    EXPECT_FLOAT_EQ (TempoSync::fixDelayMs (inputs, 90.0), 500.0f);
}

} // namespace
} // namespace morvetta::test
