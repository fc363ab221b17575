/*
 * Checks how HostStateCodec reads and writes the state blob that a host keeps for the plug-in.
 * Each test gets a blob, either from XML text through blobOf or from encode, and hands it to the
 * fixture's decode. The answer is a result code with optional parts, and the two are checked
 * together, since the code tells which parts may be used.
 */
#include "presets/HostStateCodec.h"
#include "presets/MorvettaLegacyLoader.h"
#include "processor/MorvettaAudioProcessor.h"
#include "support/HostStateBlob.h"
#include "support/StoredValueTexts.h"

#include <gtest/gtest.h>

namespace
{
using morvetta::test::blobOf;

class HostStateCodecTest : public ::testing::Test
{
protected:
    // Declared before the loader, which holds its address: members are built in this order and
    // destroyed in reverse, so the pointer stays valid for the loader's whole life.
    MorvettaAudioProcessor processor;
    MorvettaLegacyLoader loader { &processor };

    // Names "TelkMorvettaV1c" as the current root tag and passes the legacy loader for the older
    // ones. A root that neither of them knows ends as unknownVersion.
    HostStateCodec::Decoded decode (const juce::MemoryBlock& blob)
    {
        return HostStateCodec::decode (blob.getData(), static_cast<int> (blob.getSize()), "TelkMorvettaV1c", { &loader });
    }
};
} // namespace

TEST_F (HostStateCodecTest, TellsHowFarAStateCouldBeRead)
{
    using R = HostStateCodec::Result;
    using StoredValueTexts::with;
    const auto& older = StoredValueTexts::olderDefaults;
    const auto& halves = StoredValueTexts::olderHalves;
    const struct
    {
        juce::String text;
        R result;
        // Tells which parts must be present after decoding. The V1a and V1b rows restore without a
        // label, as those versions carry no currentPreset element. A rejected state has no label
        // either, even where its text names a preset. An empty nonParamValues element still counts
        // as present, while an empty paramValues element makes the state unreadable.
        bool root, label, paramValues, nonParamValues;
    } table[] = {
        { "not xml", R::unreadable, false, false, false, false },
        { "<SomeoneElse mix=\"0.5\"/>", R::unknownVersion, true, false, false, false },
        { "<TelkMorvettaV1c><currentPreset PresetName=\"a\"/></TelkMorvettaV1c>", R::noParamValues, true, true, false, false },
        { "<TelkMorvettaV1c><paramValues " + with (older, "mix", "60.00") + "/></TelkMorvettaV1c>", R::noNonParamValues, true, true, true, false },
        { "<telkmorvettav1c><PARAMVALUES " + with (older, "MIX", "60.00") + "/><nonParamValues uiWidth=\"600\"/></telkmorvettav1c>", R::restored, true, true, true, true },
        { "<TelkMorvettaV1c><paramValues " + StoredValueTexts::defaults + "/><nonParamValues/></TelkMorvettaV1c>", R::restored, true, true, true, true },
        { "<TelkMorvettaV1a " + halves + "/>", R::restored, true, false, true, true },
        { "<TelkMorvettaV1b " + older + "/>", R::restored, true, false, true, true },
        // Values that are not whole reject the state as a whole, with its tree for the copy.
        { "<TelkMorvettaV1c><currentPreset PresetName=\"a\"/><paramValues " + with (older, "mix", "") + "/><nonParamValues/></TelkMorvettaV1c>", R::unreadable, true, false, false, false },
        { "<TelkMorvettaV1c><paramValues " + with (older, "mix", "0x32") + "/><nonParamValues/></TelkMorvettaV1c>", R::unreadable, true, false, false, false },
        { "<TelkMorvettaV1c><paramValues " + with (older, "freeze", "Of") + "/><nonParamValues/></TelkMorvettaV1c>", R::unreadable, true, false, false, false },
        { "<TelkMorvettaV1c><paramValues/><nonParamValues/></TelkMorvettaV1c>", R::unreadable, true, false, false, false },
        { "<TelkMorvettaV1a " + with (halves, "release", "") + "/>", R::unreadable, true, false, false, false },
        { "<TelkMorvettaV1a " + with (halves, "release", "0.5.") + "/>", R::unreadable, true, false, false, false },
        { "<TelkMorvettaV1b/>", R::unreadable, true, false, false, false },
        { "<TelkMorvettaV1b " + with (older, "algorithm", "smooth rand") + "/>", R::unreadable, true, false, false, false },
    };

    for (const auto& row : table)
    {
        const auto decoded = decode (blobOf (row.text));
        // Adds the row's text to any failure of the checks below, which otherwise would not show
        // the row.
        SCOPED_TRACE (row.text);
        EXPECT_EQ (decoded.result, row.result);
        EXPECT_EQ (decoded.root != nullptr, row.root);
        EXPECT_EQ (decoded.currentPreset.has_value(), row.label);
        EXPECT_EQ (decoded.paramValues.has_value(), row.paramValues);
        EXPECT_EQ (decoded.nonParamValues.has_value(), row.nonParamValues);
    }
}

TEST_F (HostStateCodecTest, AnEncodedStateDecodesToWhatWentIn)
{
    // The preset's own values and the plug-in's values both hold mix, as 10.00 and 25.00, so a
    // codec that swapped or merged the two sets would fail.
    juce::StringPairArray values, paramValues, nonParamValues;
    values.set (morvetta::ids::mix, "10.00");
    // Fills in every parameter first, because decode rejects a state whose set of values is not
    // whole.
    processor.retrieveAllParamValuesFromPlugin (paramValues);
    paramValues.set (morvetta::ids::mix, "25.00");
    nonParamValues.set ("uiWidth", "700");

    const auto blob = HostStateCodec::encode ("TelkMorvettaV1c", { "Factory", "Grotto", values }, paramValues, nonParamValues);
    const auto decoded = decode (blob);

    // Has to stop the test on failure: the lines below reach into currentPreset, and using an
    // empty optional is undefined.
    ASSERT_EQ (decoded.result, HostStateCodec::Result::restored);
    EXPECT_EQ (decoded.currentPreset->name, juce::String ("Grotto"));
    EXPECT_EQ (decoded.currentPreset->group, juce::String ("Factory"));
    EXPECT_EQ (decoded.currentPreset->values, values);
    EXPECT_EQ (decoded.paramValues, paramValues);
    // Only uiWidth went in, so this also fails if decoding adds a uiHeight of its own.
    EXPECT_EQ (decoded.nonParamValues, nonParamValues);
}

TEST_F (HostStateCodecTest, APresetLabelLeavesOutWhatTheStateDoesNotSay)
{
    const auto decoded = decode (blobOf ("<TelkMorvettaV1c><currentPreset/><paramValues " + StoredValueTexts::olderDefaults + "/><nonParamValues/></TelkMorvettaV1c>"));

    // An element without attributes still makes a label. Its name and group read "unknown", but
    // its values stay unset, which differs from an empty set of values.
    ASSERT_TRUE (decoded.currentPreset.has_value());
    EXPECT_EQ (decoded.currentPreset->name, juce::String ("unknown"));
    EXPECT_EQ (decoded.currentPreset->group, juce::String ("unknown"));
    EXPECT_FALSE (decoded.currentPreset->values.has_value()) << "the default preset's values stand in";
}
