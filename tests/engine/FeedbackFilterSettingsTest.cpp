/*
 * Checks how the feedback filters' settings become filter coefficients. Each of the three filters
 * is compared with the framework's own design for the same corner, after the corner has been
 * limited for the sample rate. Separate tests cover the parts that go into this: the limit on the
 * corners, the Q derived from the equaliser's width, and the comparison that tells whether the
 * equaliser has changed.
 */
#include "engine/FeedbackFilterSettings.h"

#include <gtest/gtest.h>

namespace morvetta
{
namespace
{

void expectCoefficients (const juce::IIRCoefficients& actual, const juce::IIRCoefficients& expected, const char* filter)
{
    // The framework stores five values per filter, already divided by the leading denominator
    // term.
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR (actual.coefficients[i], expected.coefficients[i], 1.0e-6f) << filter << " coefficient " << i;
}

// Each filter takes its own settings, its corner held below half the rate: the low cut is
// the high-pass, the high cut the low-pass, and the equaliser cuts its dB at its width's Q.
TEST (FeedbackFilterSettingsTest, EachFilterIsTheFrameworksForItsOwnSettings)
{
    struct Row
    {
        double rate;
        FeedbackFilterSettings settings;
        double heldLowCut, heldHighCut, heldEqHz;
    };
    // The settings are low cut, high cut, equaliser frequency, its cut in dB and its width. The
    // held corners stop at 0.49 of the rate: 0.49 * 22050 = 10804.5 replaces 16000 but leaves 6000
    // alone, while 0.49 * 11025 = 5402.25 replaces both.
    const Row rows[] = { { 48000.0, { 200, 3000, 800, -12.0f, 0.5f }, 200.0, 3000.0, 800.0 },
                         { 22050.0, { 1280, 16000, 6000, -24.0f, 2.0f }, 1280.0, 10804.5, 6000.0 },
                         { 11025.0, { 20, 16000, 6000, 0.0f, 0.1f }, 20.0, 5402.25, 5402.25 } };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.rate);
        const auto& filters = row.settings;
        // Taken from the function under test, so a wrong Q would not show here; the table of
        // widths below pins it.
        const auto q = static_cast<double> (FeedbackFilterSettings::qForWidth (filters.equaliserWidth));
        // makePeakFilter takes a linear gain, so -12 dB goes in as about 0.251 and 0 dB as 1.
        const auto gain = juce::Decibels::decibelsToGain (filters.equaliserCutDb);
        expectCoefficients (filters.highPass (row.rate), juce::IIRCoefficients::makeHighPass (row.rate, row.heldLowCut), "high-pass");
        expectCoefficients (filters.lowPass (row.rate), juce::IIRCoefficients::makeLowPass (row.rate, row.heldHighCut), "low-pass");
        expectCoefficients (filters.equaliser (row.rate), juce::IIRCoefficients::makePeakFilter (row.rate, row.heldEqHz, q, gain), "equaliser");
    }
}

// The equaliser is computed again when any of its three settings moves, and only then.
TEST (FeedbackFilterSettingsTest, TheEqualiserIsTheSameWhileItsThreeSettingsAre)
{
    const FeedbackFilterSettings base { 125, 2000, 150, -0.2f, 1.0f };
    struct Row
    {
        const char* moved;
        FeedbackFilterSettings settings;
        bool same;
    };
    // One setting moves per row, so a failing row names the field that is wrongly compared or
    // ignored.
    const Row rows[] = { { "nothing", base, true },
                         { "low cut", { 200, 2000, 150, -0.2f, 1.0f }, true },
                         { "high cut", { 125, 3000, 150, -0.2f, 1.0f }, true },
                         { "frequency", { 125, 2000, 151, -0.2f, 1.0f }, false },
                         { "cut", { 125, 2000, 150, -0.3f, 1.0f }, false },
                         { "width", { 125, 2000, 150, -0.2f, 1.1f }, false } };

    for (const auto& row : rows)
        EXPECT_EQ (row.settings.sameEqualiser (base), row.same) << row.moved;
}

TEST (FeedbackFilterSettingsTest, PeakCutQFollowsTheWidthInOctaves)
{
    // The values follow sqrt(2^N) / (2^N - 1) for N octaves: 1 octave gives 1.4142 / 1 and 2
    // octaves give 2 / 3.
    const std::pair<float, float> table[] = { { 0.1f, 14.424f }, { 0.5f, 2.871f }, { 1.0f, 1.4142f }, { 2.0f, 0.66667f } };

    for (const auto& [octaves, q] : table)
        EXPECT_NEAR (FeedbackFilterSettings::qForWidth (octaves), q, 5.0e-4f) << octaves << " octaves";
}

TEST (FeedbackFilterSettingsTest, CornersAreHeldBelowHalfTheSampleRate)
{
    // At 44.1 kHz the limit is above 16000, so the corner must come back exactly as given.
    EXPECT_EQ (FeedbackFilterSettings::limitedFrequency (16000, 44100.0), 16000.0);
    EXPECT_LT (FeedbackFilterSettings::limitedFrequency (16000, 32000.0), 16000.0);
    EXPECT_LT (FeedbackFilterSettings::limitedFrequency (16000, 22050.0), 11025.0);
}

} // namespace
} // namespace morvetta
