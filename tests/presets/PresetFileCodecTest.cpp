/*
 * Checks how the text of a preset file is decoded into parameter values, or into a reason why
 * there are none. Current files are read directly, older tags go through the legacy loader, and
 * malformed text has to end as noValues without yielding part of its content.
 */
#include "presets/PresetFileCodec.h"
#include "presets/MorvettaLegacyLoader.h"
#include "processor/MorvettaAudioProcessor.h"

#include <gtest/gtest.h>

namespace
{
class PresetFileCodecTest : public ::testing::Test
{
protected:
    MorvettaAudioProcessor processor;
    MorvettaLegacyLoader loader { &processor };

    PresetFileCodec::Decoded decode (const juce::String& text)
    {
        return PresetFileCodec::decode (text.toRawUTF8(), text.getNumBytesAsUTF8(), "TelkMorvettaV1c", { &loader });
    }
};
} // namespace

TEST_F (PresetFileCodecTest, TellsValuesFromFailuresAndFromVersionsNoMapperReads)
{
    using R = PresetFileCodec::Result;
    const struct
    {
        const char* text;
        R result;
        const char* mix;
    } table[] = {
        { "", R::noValues, "" },
        { "<TelkMorvettaV1c>", R::noValues, "" },
        { "<TelkMorvettaV1c/>", R::noValues, "" },
        { "<?xml version=\"1.0\"?><TelkMorvettaV1c><?pi?><paramValues mix=\"1.00\"/></TelkMorvettaV1c>", R::noValues, "" },
        { "<SomeoneElse mix=\"0.5\"/>", R::unknownVersion, "" },
        { "<TelkMorvettaV1c><ParamValues mix=\"12.00\"/></TelkMorvettaV1c>", R::values, "12.00" },
        { "<TelkMorvettaV1a mix=\"0.5\"/>", R::values, "50.00" },
        // References read as before; an ampersand that begins none is not well-formed.
        { "<TelkMorvettaV1c><paramValues mix=\"1&#x30;.0&#48;\" x=\"&amp;&lt;&quot;\"/></TelkMorvettaV1c>", R::values, "10.00" },
        { "<TelkMorvettaV1c><paramValues mix=\"1 & 2\"/></TelkMorvettaV1c>", R::noValues, "" },
        { "<TelkMorvettaV1c><paramValues mix=\"&#x;\"/></TelkMorvettaV1c>", R::noValues, "" },
        { "<TelkMorvettaV1c><paramValues mix=\"&#;\"/></TelkMorvettaV1c>", R::noValues, "" },
        // JUCE's parser read past the end of these.
        { "<?xml?><c>&<c>&#x;", R::noValues, "" },
        { "<TelkMorvettaV1c><paramValues mix=\"12.00\"/>&#x1", R::noValues, "" },
    };

    for (const auto& row : table)
    {
        const auto decoded = decode (row.text);
        SCOPED_TRACE (row.text);
        EXPECT_EQ (decoded.result, row.result);
        EXPECT_EQ (decoded.values[morvetta::ids::mix], row.mix);
    }
}

TEST_F (PresetFileCodecTest, AnEncodedPresetDecodesToItsValues)
{
    juce::StringPairArray values;
    values.set (morvetta::ids::mix, "25.00");
    values.set (morvetta::ids::algorithm, "Phasoid");

    const auto root = PresetFileCodec::encode ("TelkMorvettaV1c", values);
    // toString() puts an XML declaration in front, so this also covers decoding a text that has
    // one.
    const auto decoded = decode (root->toString());

    EXPECT_EQ (decoded.result, PresetFileCodec::Result::values);
    // Comparing whole arrays shows that a current file gets no entries for parameters it leaves
    // out, unlike a legacy one.
    EXPECT_EQ (decoded.values, values);
}
