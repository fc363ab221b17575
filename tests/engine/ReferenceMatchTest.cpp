#include "engine/EngineTestRig.h"
#include "engine/ReferenceEngine.h"
#include "support/SameBits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <optional>

namespace morvetta::test
{
namespace
{

enum class Transport
{
    stopped,
    playing,
    absent
};

struct MatchCase
{
    double sampleRate;
    int blockSize;
    Transport transport;
    juce::int64 seed;
    VectorPath path;
    // The speed-up switched off, or none.
    const char* without = nullptr;
    // Block sizes taken in turn instead of blockSize alone.
    std::vector<int> pattern = {};
    // Fix Delay synced to a tempo that moves, and freeze engaged and released, as well as
    // every other setting at random; otherwise both stay Off.
    bool syncAndFreeze = false;

    int blockAt (int index) const { return pattern.empty() ? blockSize : pattern[static_cast<std::size_t> (index) % pattern.size()]; }
};

const char* nameOf (Transport transport)
{
    const char* names[] = { "stopped", "playing", "noPlayHead" };
    return names[static_cast<int> (transport)];
}

std::ostream& operator<< (std::ostream& out, const MatchCase& c)
{
    out << c.sampleRate << " Hz, block " << (c.pattern.empty() ? std::to_string (c.blockSize) : "pattern") << ", " << nameOf (c.transport) << ", seed " << c.seed << ", " << nameOf (c.path);
    if (c.syncAndFreeze)
        out << ", sync and freeze";
    return c.without == nullptr ? out : out << " without " << c.without;
}

EngineSpeedups speedupsWithout (const char* name)
{
    EngineSpeedups speedups;
    for (const auto& s : EngineSpeedups::switches)
        if (name != nullptr && (std::strcmp (name, s.name) == 0 || std::strcmp (name, "all") == 0))
            speedups.*s.flag = false;
    return speedups;
}

class ReferenceMatchTest : public testing::TestWithParam<MatchCase>
{
};

// fixSync's note at a tempo, 60000 / bpm x beats, held to the Fix Delay's range: what the
// reference is given as its Fix Delay while sync is on.
float noteLengthMs (int division, double bpm)
{
    const double beats[] = { 1.0 / 8.0, 1.0 / 6.0, 1.0 / 4.0, 3.0 / 8.0, 1.0 / 3.0, 1.0 / 2.0, 3.0 / 4.0, 2.0 / 3.0, 1.0, 3.0 / 2.0, 4.0 / 3.0, 2.0 };
    return juce::jlimit (1.0f, 700.0f, static_cast<float> (60000.0 / bpm * beats[division - 1]));
}

// The tempo the play head gives next: mostly a usable one, at times one to be ignored.
std::optional<double> nextTempo (juce::Random& random)
{
    const double unusable[] = { std::numeric_limits<double>::quiet_NaN(), 0.0, 19.99, 999.5, 4000.0, -120.0, std::numeric_limits<double>::infinity() };
    const int pick = random.nextInt (10);
    if (pick == 0)
        return std::nullopt;
    if (pick == 1)
        return unusable[random.nextInt (static_cast<int> (std::size (unusable)))];
    return 20.0 + 979.0 * random.nextDouble();
}

// Both engines read the same parameters (the reference through the parameter objects), draw from equally seeded generators and
// see the same transport and counter readings, so every output sample must be identical.
TEST_P (ReferenceMatchTest, EverySampleIsBitIdentical)
{
    const auto& c = GetParam();
    EngineTestRig rig (c.sampleRate, c.transport == Transport::playing, c.seed);
    rig.processor.setVectorPath (c.path);
    rig.processor.setEngineSpeedups (speedupsWithout (c.without));
    juce::AudioPlayHead* playHead = c.transport == Transport::absent ? nullptr : &rig.playHead;
    rig.processor.setPlayHead (playHead);
    juce::Random settings (c.seed * 31 + 5);
    rig.randomise (settings);

    auto keepFeaturesOff = [&]
    {
        if (! c.syncAndFreeze)
        {
            rig.set (ids::fixSync, 0.0f);
            rig.set (ids::freeze, 0.0f);
        }
    };
    keepFeaturesOff();

    ReferenceEngine reference (rig.processor.getParameterSet(), c.seed);
    rig.processor.prepareToPlay (c.sampleRate, c.blockSize);
    reference.prepareToPlay (c.sampleRate);

    const int length = static_cast<int> (c.sampleRate * 3.0);
    auto input = noiseBursts (length, c.sampleRate, c.seed);
    juce::AudioBuffer<float> expected (input);
    juce::AudioBuffer<float> actual (input);
    juce::MidiBuffer midi;

    // The tempo the engine should have taken last, and when the play head's tempo and the
    // freeze next move: at times sooner than a fade lasts, so that fades turn midway.
    double tempo = 120.0;
    int nextTempoChange = 0, nextFreezeToggle = static_cast<int> (0.3 * c.sampleRate);
    auto someTime = [&]
    { return static_cast<int> (c.sampleRate * (settings.nextBool() ? 0.002 + 0.02 * settings.nextDouble() : 0.05 + 0.4 * settings.nextDouble())); };

    int blockIndex = 0;
    for (int start = 0, blockSize = c.blockAt (0); start < length; start += blockSize, blockSize = c.blockAt (++blockIndex))
    {
        // Every few blocks another setting moves: the algorithm, delays short enough to
        // cut the engine's stretches down to a few samples, or everything at once.
        if (blockIndex % 40 == 39)
        {
            rig.randomise (settings);
            keepFeaturesOff();
        }
        else if (blockIndex % 13 == 12)
        {
            rig.set (ids::preDelay, 1.0f + 3.0f * settings.nextFloat());
            rig.set (ids::size, 5.0f + 20.0f * settings.nextFloat());
        }
        else if (blockIndex % 9 == 8)
        {
            rig.set (ids::algorithm, static_cast<float> (settings.nextInt (5)));
        }

        if (c.syncAndFreeze)
        {
            if (start >= nextTempoChange)
            {
                rig.playHead.bpm = nextTempo (settings);
                nextTempoChange = start + someTime();
                if (blockIndex % 3 == 0)
                    rig.set (ids::fixSync, static_cast<float> (settings.nextInt (13)));
            }
            if (start >= nextFreezeToggle)
            {
                rig.set (ids::freeze, rig.processor.getParameterSet().freeze->getIndex() == 0 ? 1.0f : 0.0f);
                nextFreezeToggle = start + someTime();
            }
        }

        // The engine reads the tempo at a block's start while sync is on.
        const int division = rig.processor.getParameterSet().fixSync->getIndex();
        if (division != 0 && playHead != nullptr && rig.playHead.bpm.has_value() && *rig.playHead.bpm >= 20.0 && *rig.playHead.bpm <= 999.0)
            tempo = *rig.playHead.bpm;
        if (division != 0)
            reference.syncedFixDelayMs = noteLengthMs (division, tempo);

        // Halfway through, both are prepared again at another rate, as after a host's change.
        if (start < length / 2 && start + blockSize >= length / 2)
        {
            const double other = c.sampleRate == 44100.0 ? 48000.0 : 44100.0;
            rig.processor.prepareToPlay (other, blockSize);
            reference.prepareToPlay (other);
        }

        const int n = std::min (blockSize, length - start);
        juce::AudioBuffer<float> expectedBlock (expected.getArrayOfWritePointers(), 2, start, n);
        juce::AudioBuffer<float> actualBlock (actual.getArrayOfWritePointers(), 2, start, n);
        reference.processBlock (expectedBlock, 2, playHead);
        rig.processor.processBlock (actualBlock, midi);
        rig.playHead.advance (n);
    }

    int mismatches = 0;
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < length && mismatches < 5; ++i)
            if (! sameBits (expected.getSample (channel, i), actual.getSample (channel, i)))
            {
                ADD_FAILURE() << "channel " << channel << " sample " << i << ": " << expected.getSample (channel, i) << " vs " << actual.getSample (channel, i);
                ++mismatches;
            }

    const auto& activity = rig.processor.getLimiterActivity();
    EXPECT_EQ (activity.rmsLimitActivity.load(), reference.activity.rmsLimitActivity.load());
    EXPECT_EQ (activity.peakLimitActivity.load(), reference.activity.peakLimitActivity.load());
    EXPECT_EQ (activity.sidechainRmsActivity.load(), reference.activity.sidechainRmsActivity.load());
    EXPECT_EQ (activity.sidechainPeakActivity.load(), reference.activity.sidechainPeakActivity.load());
    EXPECT_GT (actual.getMagnitude (0, length), 0.0f);
}

std::vector<MatchCase> matchCases()
{
    std::vector<MatchCase> cases;
    const double rates[] = { 22050.0, 32000.0, 44100.0, 48000.0, 96000.0 };
    const int blocks[] = { 1, 37, 512, 333, 64, 4096 };
    // Every instruction path that this machine can run, each on the same cases.
    for (auto path : availableVectorPaths())
    {
        juce::int64 seed = 1;
        for (double rate : rates)
            for (int block : blocks)
                for (auto transport : { Transport::stopped, Transport::playing, Transport::absent })
                    if ((seed++ % 4) != 0 || block == 1)
                        cases.push_back ({ rate, block, transport, seed, path });
    }

    // Each speed-up switched off on its own, and all at once, on the fastest path.
    std::vector<const char*> switches { "all" };
    for (const auto& s : EngineSpeedups::switches)
        switches.push_back (s.name);
    juce::int64 seed = 1000;
    for (const auto* without : switches)
        for (int block : { 37, 512 })
            for (auto transport : { Transport::stopped, Transport::playing, Transport::absent })
                cases.push_back ({ 48000.0, block, transport, ++seed, fastestVectorPath(), without });

    // Blocks that change size, so that sums formed ahead over a long block are used up by
    // single samples and short blocks, and a short block's carried sums fall short of a
    // long one's first stretch.
    const std::vector<int> pattern { 4096, 1, 1, 333, 1, 2, 511, 64, 1, 37, 3, 700 };
    for (double rate : { 22050.0, 48000.0, 96000.0 })
        for (auto transport : { Transport::stopped, Transport::playing, Transport::absent })
            for (const char* without : { static_cast<const char*> (nullptr), "stretches" })
                cases.push_back ({ rate, 0, transport, ++seed, fastestVectorPath(), without, pattern });

    // Sync and freeze: every transport, short and long blocks, changing blocks, and the
    // speed-ups that the writes and the sums formed ahead depend on switched off.
    for (double rate : { 22050.0, 44100.0, 48000.0, 96000.0 })
        for (int block : { 1, 37, 512, 4096 })
            for (auto transport : { Transport::stopped, Transport::playing, Transport::absent })
                cases.push_back ({ rate, block, transport, ++seed, fastestVectorPath(), nullptr, {}, true });
    for (double rate : { 22050.0, 48000.0 })
        for (auto transport : { Transport::stopped, Transport::playing, Transport::absent })
            cases.push_back ({ rate, 0, transport, ++seed, fastestVectorPath(), nullptr, pattern, true });
    for (const char* without : { "all", "sumsAhead", "vectorWrites", "stretches" })
        for (int block : { 37, 512 })
            cases.push_back ({ 48000.0, block, Transport::playing, ++seed, fastestVectorPath(), without, {}, true });
    for (auto path : availableVectorPaths())
        cases.push_back ({ 44100.0, 333, Transport::playing, ++seed, path, nullptr, {}, true });

    return cases;
}

std::string caseName (const testing::TestParamInfo<MatchCase>& info)
{
    const auto& c = info.param;
    return std::to_string (static_cast<int> (c.sampleRate)) + "Hz_block" + (c.pattern.empty() ? std::to_string (c.blockSize) : "Pattern") + "_"
           + nameOf (c.transport) + "_" + nameOf (c.path) + (c.without == nullptr ? "" : std::string ("_without_") + c.without) + (c.syncAndFreeze ? "_syncAndFreeze" : "");
}

INSTANTIATE_TEST_SUITE_P (Settings, ReferenceMatchTest, testing::ValuesIn (matchCases()), caseName);

} // namespace
} // namespace morvetta::test
