#include "engine/EngineTestRig.h"
#include "engine/ReferenceEngine.h"

#include <gtest/gtest.h>

#include <cstring>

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

bool sameBits (float a, float b)
{
    return std::memcmp (&a, &b, sizeof (float)) == 0;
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

    // Both start from a fresh counter, so they read the same times.
    ReferenceEngine reference (rig.processor.getParameterSet(), SteppingCounter(), c.seed);
    rig.processor.setMillisecondCounter (SteppingCounter());
    rig.processor.prepareToPlay (c.sampleRate, c.blockSize);
    reference.prepareToPlay (c.sampleRate);

    const int length = static_cast<int> (c.sampleRate * 3.0);
    auto input = noiseBursts (length, c.sampleRate, c.seed);
    juce::AudioBuffer<float> expected (input);
    juce::AudioBuffer<float> actual (input);
    juce::MidiBuffer midi;

    int blockIndex = 0;
    for (int start = 0, blockSize = c.blockAt (0); start < length; start += blockSize, blockSize = c.blockAt (++blockIndex))
    {
        // Every few blocks another setting moves: the algorithm, delays short enough to
        // cut the engine's stretches down to a few samples, or everything at once.
        if (blockIndex % 40 == 39)
        {
            rig.randomise (settings);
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

    return cases;
}

std::string caseName (const testing::TestParamInfo<MatchCase>& info)
{
    const auto& c = info.param;
    return std::to_string (static_cast<int> (c.sampleRate)) + "Hz_block" + (c.pattern.empty() ? std::to_string (c.blockSize) : "Pattern") + "_"
           + nameOf (c.transport) + "_" + nameOf (c.path) + (c.without == nullptr ? "" : std::string ("_without_") + c.without);
}

INSTANTIATE_TEST_SUITE_P (Settings, ReferenceMatchTest, testing::ValuesIn (matchCases()), caseName);

} // namespace
} // namespace morvetta::test
