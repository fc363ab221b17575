/*
 * Checks how parameter values become text and how texts are read back. Many tests set a parameter
 * through setValueNotifyingHost and compare the text or number the rules then give for it. Others
 * run tables of inputs through functions that need no processor, such as formatTwoDecimals and
 * isWholeNumber. Parameters and table rows are looked up by id, and an id that is not found
 * throws, which fails the test at once.
 */
#include "rules/ParameterText.h"
#include "processor/MorvettaAudioProcessor.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace
{
juce::RangedAudioParameter& parameterWithId (MorvettaAudioProcessor& processor, const juce::String& id)
{
    if (auto* parameter = morvetta::findParameter (processor, id))
        return *parameter;

    throw std::runtime_error ("no parameter " + id.toStdString());
}

struct NormalisedCase
{
    const char* id;
    // For algorithm's five choices 0.39 × 5 is 1.95, cut to index 1, while 1.0 × 5 is 5, one past
    // the end, and must be held at index 4. For morphRate 0.375 means 1 + 0.375 × 4 = 2.5, whose
    // even neighbour is 2, and 0.625 means 3.5, which goes to 4.
    float normalised;
    const char* text;
};

// The older versions' mapping: choices by trunc (n × 5), ints rounded with ties to even.
const NormalisedCase normalisedCases[] = {
    { "algorithm", 0.0f, "Clean Rand" },
    { "algorithm", 0.1f, "Clean Rand" },
    { "algorithm", 0.3f, "Smooth Rand" },
    { "algorithm", 0.5f, "Marching Rand" },
    { "algorithm", 0.7f, "Flangoid" },
    { "algorithm", 0.9f, "Phasoid" },
    { "algorithm", 0.39f, "Smooth Rand" }, // JUCE's rounding of 0.39 × 4 would pick index 2
    { "algorithm", 1.0f, "Phasoid" },
    { "morphRate", 0.25f, "2" },
    { "morphRate", 0.5f, "3" },
    { "morphRate", 1.0f, "5" },
    { "morphRate", 0.375f, "2" },
    { "morphRate", 0.625f, "4" },
    { "lowCut", 0.083333336f, "125" },
    { "preDelay", 0.076f, "54.12" },
    { "preDelay", 0.0f, "1.00" },
    { "peakLimit", 1.0f, "0.00" },
    { "peakLimit", 0.0f, "-48.00" },
    { "release", 0.14404349f, "106.26" },
};

// googletest builds a new fixture, and so a new processor, for each case.
class ParameterTextTest : public ::testing::TestWithParam<NormalisedCase>
{
protected:
    MorvettaAudioProcessor processor;
};
} // namespace

TEST_P (ParameterTextTest, TurnsALegacyNormalisedNumberIntoItsText)
{
    const auto& c = GetParam();
    EXPECT_EQ (morvetta::textForNormalised (parameterWithId (processor, c.id), c.normalised), c.text);
}

INSTANTIATE_TEST_SUITE_P (Cases, ParameterTextTest, ::testing::ValuesIn (normalisedCases));

// 12.125 is 1212.5 hundredths, which goes up to 1213 and reads 12.13, where rounding to even would
// stay at 12.12. Below zero the half moves away from zero, so -20.125 reads -20.13.
TEST (ParameterTextRule, AValueOnAHalfRoundsUpInMagnitudeWhereJucesStockTextWouldNot)
{
    MorvettaAudioProcessor processor;
    auto& mix = dynamic_cast<juce::AudioParameterFloat&> (parameterWithId (processor, morvetta::ids::mix));
    auto& threshold = dynamic_cast<juce::AudioParameterFloat&> (parameterWithId (processor, morvetta::ids::threshold));

    // Values that are exact in binary, lie on a half of a hundredth and survive the
    // parameter's normalised round trip.
    for (auto [parameter, value, text] : { std::tuple { &mix, 12.125f, "12.13" }, { &mix, 0.625f, "0.63" }, { &threshold, -20.125f, "-20.13" } })
    {
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
        // The exact half must survive the trip, or the texts below would be those of a
        // neighbouring float that lies on no tie.
        ASSERT_EQ (parameter->get(), value);

        EXPECT_EQ (morvetta::currentText (*parameter), text);
        EXPECT_EQ (parameter->getCurrentValueAsText(), text);
        // JUCE's stock float text rounds such a half to even.
        EXPECT_NE (juce::String (value, 2), text);
    }
}

TEST (ParameterTextRule, OnlyValuesBelowZeroGetAMinusSign)
{
    MorvettaAudioProcessor processor;
    auto& cut = parameterWithId (processor, morvetta::ids::fbEqCut);

    cut.setValueNotifyingHost (cut.convertTo0to1 (-0.125f));
    EXPECT_EQ (morvetta::currentText (cut), "-0.13");
    // The top of this range is zero, which must come out without a sign.
    cut.setValueNotifyingHost (1.0f);
    EXPECT_EQ (morvetta::currentText (cut), "0.00");

    auto& peakLimit = parameterWithId (processor, morvetta::ids::peakLimit);
    peakLimit.setValueNotifyingHost (1.0f);
    EXPECT_EQ (morvetta::currentText (peakLimit), "0.00");
}

TEST (ParameterTextRule, CurrentNormalisedUsesTheCentreOfEachChoice)
{
    MorvettaAudioProcessor processor;
    auto& algorithm = parameterWithId (processor, morvetta::ids::algorithm);

    for (int index = 0; index < 5; ++index)
    {
        algorithm.setValueNotifyingHost (algorithm.convertTo0to1 (static_cast<float> (index)));
        // Index 1 gives 1.5 / 5 = 0.3, and 0.3 × 5 cut to a whole number is 1 again. The half step
        // on either side keeps float error from tipping it into a neighbour.
        EXPECT_FLOAT_EQ (morvetta::currentNormalised (algorithm), (static_cast<float> (index) + 0.5f) / 5.0f);
    }

    // Parameters that are not choices keep their linear place in the range, here at a new
    // processor's values: morphRate at 3 on 1 to 5, preDelay 30 above its minimum on a span of
    // 699.
    EXPECT_FLOAT_EQ (morvetta::currentNormalised (parameterWithId (processor, morvetta::ids::morphRate)), 0.5f);
    EXPECT_FLOAT_EQ (morvetta::currentNormalised (parameterWithId (processor, morvetta::ids::preDelay)), 30.0f / 699.0f);
}

// Whatever float comes, its text is defined: up to 2^63 hundredths by the rule itself,
// beyond by the float's exact whole digits (every float that large is whole).
TEST (ParameterTextRule, AnyFloatHasATwoDecimalText)
{
    struct Case
    {
        float value;
        const char* text;
    };

    // NaN shows no sign, infinity does, and the smallest negative float keeps its minus though its
    // digits round to zero. In hundredths 2^56 is about 7.2e18, below 2^63 at about 9.2e18, while
    // 2^57 is about 1.4e19 and lies beyond it.
    const Case cases[] = {
        { std::numeric_limits<float>::quiet_NaN(), "nan" },
        { -std::numeric_limits<float>::quiet_NaN(), "nan" },
        { std::numeric_limits<float>::infinity(), "inf" },
        { -std::numeric_limits<float>::infinity(), "-inf" },
        { std::numeric_limits<float>::denorm_min(), "0.00" },
        { -std::numeric_limits<float>::denorm_min(), "-0.00" },
        { 0x1p56f, "72057594037927936.00" }, // the last power of two below 2^63 hundredths
        { 0x1p57f, "144115188075855872.00" },
        { -0x1p57f, "-144115188075855872.00" },
        { 1.0e30f, "1000000015047466219876688855040.00" },
        { std::numeric_limits<float>::max(), "340282346638528859811704183484516925440.00" },
        { std::numeric_limits<float>::lowest(), "-340282346638528859811704183484516925440.00" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (morvetta::formatTwoDecimals (c.value), c.text) << c.value;
}

// Only typing in the editor reads "2k" or refuses "abc": files, host states and a host's
// own text field read texts as they always have.
TEST (ParameterTextRule, HostTextsReadAsBeforeEditorTyping)
{
    struct Case
    {
        const char* id;
        const char* text;
        float hostValue;
    };
    // "abc" holds no number and ends on preDelay's lowest value, "2k" is read as 2 and raised to
    // 500, and "2.6" loses its fraction.
    const Case cases[] { { "preDelay", "abc", 1.0f }, { "highCut", "2k", 500.0f }, { "morphRate", "2.6", 2.0f } };

    MorvettaAudioProcessor processor;
    for (const auto& c : cases)
    {
        auto& parameter = parameterWithId (processor, c.id);
        EXPECT_FLOAT_EQ (parameter.convertFrom0to1 (parameter.getValueForText (c.text)), c.hostValue) << c.id << " " << c.text;
        // An empty optional differs from one that holds a value, so this passes when the editor
        // refuses the text as well as when it reads another number.
        EXPECT_NE (morvetta::valueForEditorText (parameter, c.text), std::optional<float> (c.hostValue)) << c.id << " " << c.text;
    }
}

namespace
{
const morvetta::ParameterRow& rowNamed (const char* id)
{
    for (const auto& row : morvetta::parameterTable)
        if (juce::String (row.id) == id)
            return row;
    throw std::invalid_argument (id);
}
} // namespace

// What a stored text must be to be read as it stands, not by its leading number.
TEST (ParameterTextRule, AStoredTextIsWholeOnlyWhenNothingOfItIsLeftUnread)
{
    // The parameter's kind decides what counts: mix takes a sign, a point and an exponent,
    // morphRate only a signed whole number, and the choices one of their names to the letter, so
    // "1" is refused for algorithm although it is a valid index.
    const struct
    {
        const char* id;
        const char* text;
        bool whole;
    } table[] = {
        { "mix", "32.00", true },
        { "mix", "-0.20", true },
        { "mix", "+5", true },
        { "mix", "5.", true },
        { "mix", ".5", true },
        { "mix", "1e2", true },
        { "mix", "1.5E-3", true },
        { "mix", "0x32", false },
        { "mix", "32.00 ", false },
        { "mix", " 32.00", false },
        { "mix", "32,00", false },
        { "mix", "1.2.3", false },
        { "mix", "1e", false },
        { "mix", "e5", false },
        { "mix", ".", false },
        { "mix", "-", false },
        { "mix", "", false },
        { "mix", "inf", false },
        { "mix", "nan", false },
        { "morphRate", "3", true },
        { "morphRate", "-3", true },
        { "morphRate", "3.0", false },
        { "morphRate", "3e0", false },
        { "algorithm", "Smooth Rand", true },
        { "algorithm", "smooth rand", false },
        { "algorithm", "Smooth Rand ", false },
        { "algorithm", "1", false },
        { "fixSync", "1/16T", true },
        { "freeze", "On", true },
        { "freeze", "", false },
    };

    for (const auto& row : table)
        EXPECT_EQ (morvetta::readsWhole (rowNamed (row.id), row.text), row.whole) << row.id << " \"" << row.text << "\"";
}

// Whole means that the entire text is one number, not that the number is an integer. No parameter
// is involved, so no range applies, and leading zeros or a long run of digits do not matter.
TEST (ParameterTextRule, AnOlderVersionsNumberIsWholeWhenItIsOneDecimalNumber)
{
    for (const auto* number : { "0.10000000149011611938", "1", "0", "5.0000000000000002396e-05", "-3", "0820400004088878631592" })
        EXPECT_TRUE (morvetta::isWholeNumber (number)) << number;
    for (const auto* text : { "junk", "0.5x", "0x1", "1e30e1", "", "nan", "Clean Rand" })
        EXPECT_FALSE (morvetta::isWholeNumber (text)) << text;
}
