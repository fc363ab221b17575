/*
 * Checks MorvettaLegacyLoader, which turns the root element of an older version into the value
 * texts used now. The fixture parses XML and lets the loader write into two arrays, one for
 * parameters and one for the editor size, and the tests look there or apply the result to the
 * processor. Three of the older tags store numbers from 0 to 1, while TelkMorvettaV1b stores
 * texts. Numbers missing from a file are filled from the processor's current values, so its state
 * is an input too. checkStoredValues is stricter than decoding and reports values that decoding
 * lets pass.
 */
#include "presets/MorvettaLegacyLoader.h"
#include "processor/MorvettaAudioProcessor.h"
#include "support/StoredValueTexts.h"

#include <gtest/gtest.h>

namespace
{
class MorvettaLegacyLoaderTest : public ::testing::Test
{
protected:
    // New for each test, which the rows for an absent preDelay rely on: they expect its starting
    // value, 31.00.
    MorvettaAudioProcessor processor;
    MorvettaLegacyLoader loader { &processor };
    // Kept from one decode to the next within a test. Decoding replaces entries of the same name
    // and leaves the others.
    juce::StringPairArray paramValues, nonParamValues;

    // The assertion leaves only this method when the XML does not parse; the calling test goes on
    // with the arrays unchanged and is marked as failed.
    void decode (const juce::String& xml)
    {
        const auto root = juce::parseXML (xml);
        ASSERT_NE (root, nullptr);
        loader.decodeElementToMap (root.get(), paramValues, nonParamValues);
    }
};

struct LegacyCase
{
    const char* xml;
    const char* id;
    const char* text;
};

// Joins the fixture with a row of the table, so that each row runs as a test with its own
// processor and empty arrays.
class LegacyBranchTest : public MorvettaLegacyLoaderTest
    , public ::testing::WithParamInterface<LegacyCase>
{
};

// V1a spreads preDelay over 1 to 700: 1 + 0.076 * 699 = 54.12. The two versions before it use 1 to
// 300: 1 + 0.5 * 299 = 150.50. With no value in a V1 file, the current 31.00 is first turned into
// 30 / 699 = 0.0429 and then read on the old scale, 1 + 0.0429 * 299 = 13.83. V1b texts pass
// through unchanged, even one that is no number, and a missing one becomes empty.
const LegacyCase legacyCases[] = {
    { R"(<TelkMorvettaV1a algorithm="0.3"/>)", "algorithm", "Smooth Rand" },
    { R"(<TelkMorvettaV1a algorithm="0.9"/>)", "algorithm", "Phasoid" },
    { R"(<TelkMorvettaV1a morphRate="0.25"/>)", "morphRate", "2" },
    { R"(<TelkMorvettaV1a morphRate="1"/>)", "morphRate", "5" },
    { R"(<telkmorvettav1a preDelay="0.076"/>)", "preDelay", "54.12" },
    { R"(<TelkMorvettaV1a PreDelay="0.5"/>)", "preDelay", "31.00" }, // names are exact: not found
    { R"(<TelkMorvettaV1a preDelay="junk"/>)", "preDelay", "1.00" }, // unreadable reads as 0
    { R"(<TelkMorvettaV1a/>)", "preDelay", "31.00" }, // absent: stays where it is
    { R"(<TelkMorvettaV1 preDelay="0.81605350971221923828"/>)", "preDelay", "245.00" },
    { R"(<TelkMorvettaV1/>)", "preDelay", "13.83" }, // current value rescaled
    { R"(<MYPLUGINSETTINGS preDelay="0.5" mix="0.5"/>)", "preDelay", "150.50" },
    { R"(<MYPLUGINSETTINGS preDelay="0.5" mix="0.5"/>)", "mix", "50.00" },
    // Numbers past 0...1 keep to the range; one that is not finite reads as 0.
    { R"(<TelkMorvettaV1a mix="0820400004088878631592"/>)", "mix", "100.00" },
    { R"(<TelkMorvettaV1a mix="-3"/>)", "mix", "0.00" },
    { R"(<TelkMorvettaV1a mix="nan"/>)", "mix", "0.00" },
    { R"(<TelkMorvettaV1a morphRate="1e30"/>)", "morphRate", "5" },
    { R"(<TelkMorvettaV1a algorithm="-1e30"/>)", "algorithm", "Clean Rand" },
    { R"(<TelkMorvettaV1a lowCut="inf"/>)", "lowCut", "20" },
    { R"(<TelkMorvettaV1b preDelay="250.00"/>)", "preDelay", "250.00" },
    { R"(<TelkMorvettaV1b preDelay="not a number"/>)", "preDelay", "not a number" },
    { R"(<TelkMorvettaV1b/>)", "preDelay", "" },
};
} // namespace

TEST_P (LegacyBranchTest, ConvertsEachVersion)
{
    const auto& c = GetParam();
    decode (c.xml);

    // One attribute, or none, still yields an entry for every parameter.
    EXPECT_EQ (paramValues.size(), morvetta::parameterCount);
    // Needed beside the next check, because looking up a missing key also gives an empty text,
    // just what the last row expects.
    EXPECT_TRUE (paramValues.containsKey (c.id));
    EXPECT_EQ (paramValues[c.id], c.text);
}

INSTANTIATE_TEST_SUITE_P (Cases, LegacyBranchTest, ::testing::ValuesIn (legacyCases));

TEST_F (MorvettaLegacyLoaderTest, SupportsTheFourOlderTagsInAnyCase)
{
    for (auto* tag : { "MYPLUGINSETTINGS", "TelkMorvettaV1", "TelkMorvettaV1a", "TelkMorvettaV1b", "telkmorvettav1A", "myPluginSettings" })
        EXPECT_TRUE (loader.isPresetVersionNameSupported (tag)) << tag;

    // TelkMorvettaV1c is the current form, which HostStateCodec reads without this loader.
    for (auto* tag : { "TelkMorvettaV1c", "TelkMorvettaV2", "", "paramValues" })
        EXPECT_FALSE (loader.isPresetVersionNameSupported (tag)) << tag;
}

// Sizes below 260 by 300 are raised to that. A missing or unreadable size becomes -1, and a stored
// -1 is kept, so the floor must not be applied to it. Each decode writes both keys, so no size is
// left over from the call before.
TEST_F (MorvettaLegacyLoaderTest, EditorSizeHasFloorsOrStaysUnset)
{
    decode (R"(<TelkMorvettaV1a uiWidth="100"/>)");
    EXPECT_EQ (nonParamValues["uiWidth"], "260");
    EXPECT_EQ (nonParamValues["uiHeight"], "-1");

    decode (R"(<TelkMorvettaV1b uiWidth="800" uiHeight="abc"/>)");
    EXPECT_EQ (nonParamValues["uiWidth"], "800");
    EXPECT_EQ (nonParamValues["uiHeight"], "-1");

    decode (R"(<MYPLUGINSETTINGS uiWidth="-1" uiHeight="200"/>)");
    EXPECT_EQ (nonParamValues["uiWidth"], "-1");
    EXPECT_EQ (nonParamValues["uiHeight"], "300");
}

// Decoding reports no error for such a tag; the empty parameter array is the only sign in its
// output.
TEST_F (MorvettaLegacyLoaderTest, AnUnknownTagGivesOnlyTheEditorSize)
{
    decode (R"(<TelkMorvettaV7 preDelay="0.5" uiWidth="900"/>)");
    EXPECT_EQ (paramValues.size(), 0);
    EXPECT_EQ (nonParamValues.getAllKeys(), juce::StringArray ({ "uiWidth", "uiHeight" }));
    EXPECT_EQ (nonParamValues["uiWidth"], "900");
}

TEST_F (MorvettaLegacyLoaderTest, AddsToTheArraysWithoutRemovingEntries)
{
    // Set first, so it holds index 0 and moves each parameter up by one in the checks below.
    paramValues.set ("other", "x");
    decode (R"(<TelkMorvettaV1a/>)");
    EXPECT_EQ (paramValues["other"], "x");
    EXPECT_EQ (paramValues.size(), morvetta::parameterCount + 1);
    EXPECT_EQ (paramValues.getAllKeys()[1], "algorithm");
    EXPECT_EQ (paramValues.getAllKeys()[17], "release");
    EXPECT_EQ (paramValues.getAllKeys()[19], "freeze");
}

// The older versions were written before sync and freeze existed: whatever the plug-in is
// set to, such a file turns both off, while an absent one of the seventeen stays put.
TEST_F (MorvettaLegacyLoaderTest, AnOldFileTurnsSyncAndFreezeOff)
{
    auto& parameters = processor.getParameterSet();
    for (auto* xml : { R"(<MYPLUGINSETTINGS/>)", R"(<TelkMorvettaV1/>)", R"(<TelkMorvettaV1a/>)", R"(<TelkMorvettaV1b/>)" })
    {
        // Both start switched on for each file, as a loader that left them alone would otherwise
        // pass. The 7 is the index of a choice, converted to the 0 to 1 form that the setter
        // takes.
        parameters.fixSync->setValueNotifyingHost (parameters.fixSync->convertTo0to1 (7.0f));
        parameters.freeze->setValueNotifyingHost (1.0f);
        parameters.xTalk->setValueNotifyingHost (0.25f);
        const auto xTalkBefore = parameters.xTalk->getCurrentValueAsText();
        paramValues.clear();

        decode (xml);
        // Decoding only fills the arrays; the parameters change here.
        processor.updateAllParamValuesToPlugin (paramValues);

        EXPECT_EQ (parameters.fixSync->getCurrentChoiceName(), "Off") << xml;
        EXPECT_EQ (parameters.freeze->getCurrentChoiceName(), "Off") << xml;
        // V1b is left out because an absent value there becomes an empty text, not the current
        // value.
        if (juce::String (xml) != "<TelkMorvettaV1b/>")
        {
            EXPECT_EQ (parameters.xTalk->getCurrentValueAsText(), xTalkBefore) << xml;
        }
    }
}

// Each version's values in its own form: numbers for the first three, texts for V1b.
TEST_F (MorvettaLegacyLoaderTest, ChecksTheStoredValuesInTheFormOfTheirVersion)
{
    using StoredValueTexts::with;
    const auto& halves = StoredValueTexts::olderHalves;
    const auto& texts = StoredValueTexts::olderDefaults;
    const struct
    {
        juce::String xml;
        // Names values that are present but in the wrong form. "Clean Rand" is unreadable in V1a,
        // which wants a number, and "0.1" in V1b, which wants the text. Missing and empty values
        // are not listed, yet they make the set not whole, as does an unknown tag. The editor size
        // is not judged: uiWidth "wide" passes.
        juce::StringArray unreadable;
        bool whole;
    } table[] = {
        { "<MYPLUGINSETTINGS " + halves + "/>", {}, true },
        { "<TelkMorvettaV1 " + halves + "/>", {}, true },
        { "<telkmorvettav1a " + halves + " uiWidth=\"wide\"/>", {}, true },
        { "<TelkMorvettaV1b " + texts + "/>", {}, true },
        { "<TelkMorvettaV1a " + with (halves, "mix", "32.00x") + "/>", { "mix" }, false },
        { "<TelkMorvettaV1a " + with (halves, "algorithm", "Clean Rand") + "/>", { "algorithm" }, false },
        { "<TelkMorvettaV1b " + with (texts, "algorithm", "0.1") + "/>", { "algorithm" }, false },
        { "<TelkMorvettaV1b " + with (texts, "release", "") + "/>", {}, false },
        { "<MYPLUGINSETTINGS preDelay=\"0.5\"/>", {}, false },
        { "<TelkMorvettaV7 " + halves + "/>", {}, false },
    };

    for (const auto& row : table)
    {
        const auto root = juce::parseXML (row.xml);
        ASSERT_NE (root, nullptr);
        const auto check = loader.checkStoredValues (*root);
        EXPECT_EQ (check.unreadable, row.unreadable) << row.xml;
        EXPECT_EQ (check.isWhole(), row.whole) << row.xml;
    }
}
