/*
 * Checks that the tail length the processor reports covers the echoes it still plays, and that the
 * figure follows the settings. Audible checks go through renderPastTheTail, which feeds noise,
 * then silence, and keeps the loudest sample found beyond the reported end. The other tests change
 * parameters through set and compare reported lengths directly, mostly without playing audio. Each
 * test builds its own processor over a temporary preset folder, so settings do not carry over from
 * one test to the next.
 */
#include "engine/FeedbackTail.h"
#include "processor/MorvettaAudioProcessor.h"
#include "support/TemporaryPresetFolder.h"
#include "support/TestPlayHead.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace morvetta::test
{
namespace
{

constexpr double rate = 44100.0;
constexpr int blockSize = 512;
constexpr float floorGain = 3.1622776e-5f; // -90 dBFS

// Takes the value in the parameter's own units and converts it to the 0 to 1 range that
// setValueNotifyingHost expects. The id must name an existing parameter, because the result of the
// lookup is used directly.
void set (MorvettaAudioProcessor& processor, const juce::String& id, float plainValue)
{
    auto* parameter = findParameter (processor, id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
}

struct TailRender
{
    // In seconds, and infinite when the settings give no finite tail.
    double reported = 0.0;
    // Linear gain over both channels. It stays 0 when the tail is infinite, because nothing is
    // rendered then.
    float peakAfterTail = 0.0f;
};

// A second of full-scale noise, then silence up to the reported tail and as far again
// (at least three seconds) beyond it, where nothing may stand out of -90 dBFS.
TailRender renderPastTheTail (MorvettaAudioProcessor& processor)
{
    // Calling prepareToPlay directly does not store the rate in the JUCE base class, so it is set
    // here first.
    processor.setRateAndBufferSizeDetails (rate, blockSize);
    processor.prepareToPlay (rate, blockSize);
    processor.seedRandom (3);

    TailRender result;
    result.reported = processor.getTailLengthSeconds();
    // An infinite length cannot be turned into a sample count, and there is no point after the
    // tail to listen to.
    if (! std::isfinite (result.reported))
        return result;

    const int inputLength = static_cast<int> (rate);
    // Rounded up, so that a tail ending between two samples is not judged one sample early. A
    // reported tail of 0 s gives tailEnd 44100 and end 176400; one of 10 s gives 485100 and
    // 926100.
    const auto tailEnd = inputLength + static_cast<juce::int64> (std::ceil (result.reported * rate));
    const auto end = tailEnd + static_cast<juce::int64> (std::max (3.0, result.reported) * rate);
    // The fixed seed gives the same noise on each run, so a failure can be reproduced.
    juce::Random noise (17);
    juce::AudioBuffer<float> block (2, blockSize);
    juce::MidiBuffer midi;

    // Blocks are rendered whole, so the last one may run past end: 176400 samples take 345 blocks,
    // which is 176640 samples.
    for (juce::int64 start = 0; start < end; start += blockSize)
    {
        // The block is filled again each time because processBlock leaves its output in it. The
        // noise can stop inside a block: 44100 is 86 blocks and 68 samples, so silence begins at
        // index 68 of the block starting at 44032.
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < blockSize; ++i)
                block.setSample (channel, i, start + i < inputLength ? noise.nextFloat() * 2.0f - 1.0f : 0.0f);

        processor.processBlock (block, midi);

        // The tail can also end inside a block, so each sample is compared with tailEnd rather
        // than the block as a whole.
        for (int i = 0; i < blockSize; ++i)
            if (start + i >= tailEnd)
                result.peakAfterTail = std::max ({ result.peakAfterTail, std::abs (block.getSample (0, i)), std::abs (block.getSample (1, i)) });
    }

    return result;
}

struct Setting
{
    const char* id;
    // In the parameter's own units, as set takes it.
    float value;
};

struct TailCase
{
    const char* name;
    std::vector<Setting> settings;
    // Whether these settings are expected to report a finite tail.
    bool finite;
};

// GoogleTest finds this through the type's namespace and prints the case's name in failures
// instead of its raw bytes.
std::ostream& operator<< (std::ostream& out, const TailCase& c)
{
    return out << c.name;
}

class FeedbackTailTest : public testing::TestWithParam<TailCase>
{
};

TEST_P (FeedbackTailTest, NothingAboveMinus90dBFSFollowsTheReportedTail)
{
    const TemporaryPresetFolder presets;
    MorvettaAudioProcessor processor (presets.presetRoot());
    for (const auto& setting : GetParam().settings)
        set (processor, setting.id, setting.value);

    const auto render = renderPastTheTail (processor);
    // Compared as two booleans, so a finite tail where an infinite one is expected fails as well
    // as the reverse.
    EXPECT_EQ (std::isfinite (render.reported), GetParam().finite) << render.reported;
    if (std::isfinite (render.reported))
    {
        EXPECT_LE (render.reported, FeedbackTail::longestFinite);
    }
    // Holds trivially for an infinite tail, whose peak is left at 0; the comparison of finiteness
    // above is what tests that case.
    EXPECT_LT (render.peakAfterTail, floorGain) << "tail " << render.reported << " s";
}

// Parameters a case does not mention keep the values of a newly built processor. The dry case
// combines a high amount with mix 0 and still expects a finite tail.
const TailCase tailCases[] = {
    { "no feedback", { { ids::amount, 0.0f }, { ids::density, 1.0f } }, true },
    { "low feedback, long delays", { { ids::amount, 2.0f }, { ids::preDelay, 700.0f }, { ids::size, 700.0f } }, true },
    { "low feedback, short delays, coherent", { { ids::amount, 3.0f }, { ids::density, 0.5f }, { ids::preDelay, 1.0f }, { ids::size, 5.0f }, { ids::algorithm, 3.0f } }, true },
    { "inverted feedback at high density", { { ids::amount, 0.0f }, { ids::density, 2.0f }, { ids::xTalk, 50.0f } }, true },
    { "moderate feedback, open filters", { { ids::amount, 4.0f }, { ids::density, 1.0f }, { ids::lowCut, 20.0f }, { ids::highCut, 16000.0f }, { ids::xTalk, 0.0f } }, true },
    { "full crosstalk, marching", { { ids::amount, 3.0f }, { ids::density, 0.8f }, { ids::xTalk, 100.0f }, { ids::algorithm, 2.0f } }, true },
    { "dry only", { { ids::amount, 8.0f }, { ids::mix, 0.0f } }, true },
    { "feedback at its maximum", { { ids::amount, 11.0f }, { ids::density, 1.0f } }, false },
};

// The prefix keeps these cases in a suite of their own, apart from the plain tests below that
// share the fixture's name.
INSTANTIATE_TEST_SUITE_P (Settings, FeedbackTailTest, testing::ValuesIn (tailCases));

TEST (FeedbackTailTest, EveryFactoryPresetKeepsItsEchoesInsideTheTail)
{
    const TemporaryPresetFolder presets;
    MorvettaAudioProcessor processor (presets.presetRoot());
    auto& library = *processor.getPresetSystem()->getUIAccess();

    for (auto group : { juce::String ("Factory"), juce::String ("SyncBPM") })
        for (const auto& name : library.getPresetsForGroup (group))
        {
            library.loadPreset (group, name);
            // One processor serves all the presets, and this call prepares it again after each
            // load. A preset with an infinite tail passes without being rendered.
            const auto render = renderPastTheTail (processor);
            EXPECT_LT (render.peakAfterTail, floorGain) << group << "/" << name << ": tail " << render.reported << " s";
        }
}

TEST (FeedbackTailTest, TheTailFollowsTheSettings)
{
    const TemporaryPresetFolder presets;
    MorvettaAudioProcessor processor (presets.presetRoot());
    processor.setRateAndBufferSizeDetails (rate, blockSize);
    set (processor, ids::amount, 2.0f);
    set (processor, ids::size, 100.0f);
    // Each reading differs from the one before by a single parameter, so a longer tail can be put
    // down to that parameter alone.
    const double shortDelays = processor.getTailLengthSeconds();
    set (processor, ids::size, 700.0f);
    const double longDelays = processor.getTailLengthSeconds();
    set (processor, ids::amount, 5.0f);
    const double moreFeedback = processor.getTailLengthSeconds();

    EXPECT_GT (shortDelays, 0.0);
    EXPECT_GT (longDelays, shortDelays);
    EXPECT_GT (moreFeedback, longDelays);
}

// VST 2 and VST3 turn the tail into a 32-bit count of samples; at the highest rates a tail
// well inside the hour already overflows one, so such a tail must be reported as infinite.
TEST (FeedbackTailTest, AFiniteTailAlwaysFitsThirtyTwoBitsOfSamples)
{
    const TemporaryPresetFolder presets;
    MorvettaAudioProcessor processor (presets.presetRoot());
    const double highest = MorvettaEngine::highestSampleRate;
    processor.setRateAndBufferSizeDetails (highest, blockSize);
    set (processor, ids::preDelay, 700.0f);
    set (processor, ids::size, 700.0f);
    set (processor, ids::highCut, 16000.0f);

    double longestSeen = 0.0;
    // Small steps make it likely that the sweep lands close to the amount where the tail turns
    // infinite, which is where the longest finite values lie.
    for (float amount = 5.0f; amount <= 11.0f; amount += 0.005f)
    {
        set (processor, ids::amount, amount);
        const double tail = processor.getTailLengthSeconds();
        if (std::isfinite (tail))
        {
            longestSeen = std::max (longestSeen, tail);
            // The limit in seconds shrinks as the rate grows: 2147483647 samples last about 48696
            // s at 44.1 kHz.
            EXPECT_LE (tail * highest, static_cast<double> (std::numeric_limits<juce::int32>::max())) << "amount " << amount;
        }
    }
    // Without this the test would pass even if the sweep met nothing but infinite or very short
    // tails.
    EXPECT_GT (longestSeen, 60.0) << "the sweep should reach long finite tails";
}

// While frozen the lines loop for as long as it lasts; released, the tail is the one the
// settings give again.
TEST (FeedbackTailTest, TheTailIsInfiniteWhileFrozenAndFiniteAgainAfter)
{
    const TemporaryPresetFolder presets;
    MorvettaAudioProcessor processor (presets.presetRoot());
    processor.setRateAndBufferSizeDetails (rate, blockSize);
    const double before = processor.getTailLengthSeconds();
    // If this were already infinite, the last comparison could hold without the freeze having been
    // released.
    ASSERT_TRUE (std::isfinite (before));

    // Mix 0 is included because a dry setting must report an infinite tail too while frozen.
    for (const float mix : { 32.0f, 0.0f })
    {
        set (processor, ids::mix, mix);
        set (processor, ids::freeze, 1.0f);
        EXPECT_EQ (processor.getTailLengthSeconds(), std::numeric_limits<double>::infinity()) << "mix " << mix;
    }
    // The last comparison is exact, so the mix has to be back at the value that was in force when
    // before was read.
    set (processor, ids::mix, 32.0f);
    set (processor, ids::freeze, 0.0f);
    EXPECT_EQ (processor.getTailLengthSeconds(), before);
}

// A synced Fix Delay counts as that delay would: the note at the tempo the engine last
// took from the play head, 120 bpm before any.
TEST (FeedbackTailTest, ASyncedFixDelayLengthensTheTailAsThatDelayWould)
{
    const TemporaryPresetFolder presets;
    MorvettaAudioProcessor processor (presets.presetRoot());
    processor.setRateAndBufferSizeDetails (rate, blockSize);
    processor.prepareToPlay (rate, blockSize);
    set (processor, ids::amount, 2.0f);
    // An index into the sync choices, where 0 turns syncing off.
    const int quarter = 9;

    // Measures the tail with syncing off and the delay given in milliseconds, then turns syncing
    // on again. It also returns the value the parameter really took, which may be rounded, and
    // leaves preDelay at that value.
    auto tailWithFixDelay = [&] (float ms)
    {
        set (processor, ids::fixSync, 0.0f);
        set (processor, ids::preDelay, ms);
        const float taken = processor.getParameterSet().preDelay->get();
        const double tail = processor.getTailLengthSeconds();
        set (processor, ids::fixSync, static_cast<float> (quarter));
        return std::pair { taken, tail };
    };

    // Far from the 500 ms that a quarter note lasts at 120 bpm, so the tails cannot agree by using
    // this setting.
    set (processor, ids::preDelay, 31.0f);
    set (processor, ids::fixSync, static_cast<float> (quarter));
    const double at120 = processor.getTailLengthSeconds();
    const auto [taken120, expected120] = tailWithFixDelay (500.0f);
    ASSERT_EQ (taken120, 500.0f);
    EXPECT_EQ (at120, expected120);

    TestPlayHead playHead (true, rate);
    playHead.bpm = 90.0;
    processor.setPlayHead (&playHead);
    juce::AudioBuffer<float> block (2, blockSize);
    block.clear();
    juce::MidiBuffer midi;
    // One silent block is enough for the engine to take the tempo, which must then outlast the
    // removal of the play head.
    processor.processBlock (block, midi);
    processor.setPlayHead (nullptr);

    // preDelay still holds the 500 ms left by the lambda, so a longer tail here has to come from
    // the new tempo.
    const double at90 = processor.getTailLengthSeconds();
    EXPECT_GT (at90, at120);
    // 666.67 ms, within the rounding of the parameter's own value.
    const auto [taken90, expected90] = tailWithFixDelay (666.6667f);
    EXPECT_NEAR (at90, expected90, 1.0e-3) << "Fix Delay taken as " << taken90;
}

} // namespace
} // namespace morvetta::test
