/*
 * Feeds preset text to PresetFileCodec::decode and checks which of three results comes back, which
 * values were read and which ids were reported as unreadable. The fixture's helper supplies the
 * current version tag and one legacy loader, so texts of the current version and of older ones
 * take the same way in. Most cases are rows of a table, traced by their text so that a failure
 * names its row. The last test closes the circle by encoding values and decoding the result.
 */
#include "presets/PresetFileCodec.h"
#include "presets/MorvettaLegacyLoader.h"
#include "processor/MorvettaAudioProcessor.h"

#include <gtest/gtest.h>

#include <tuple>

namespace
{
class PresetFileCodecTest : public ::testing::Test
{
protected:
    // Declared before the loader, which is built with its address.
    MorvettaAudioProcessor processor;
    MorvettaLegacyLoader loader { &processor };

    // The size is the UTF-8 byte count without a terminator, so empty text arrives as zero bytes.
    PresetFileCodec::Decoded decode (const juce::String& text)
    {
        return PresetFileCodec::decode (text.toRawUTF8(), text.getNumBytesAsUTF8(), "TelkMorvettaV1c", { &loader });
    }
};
} // namespace

TEST_F (PresetFileCodecTest, TellsValuesFromFailuresAndFromVersionsNoMapperReads)
{
    using R = PresetFileCodec::Result;
    // Element names matter beyond the version: ParamValues is read like paramValues, while a
    // processing instruction beside the values makes the whole text fail. In the reference row,
    // hex 30 and decimal 48 are both the digit 0, so the attribute reads 10.00.
    const struct
    {
        const char* text;
        R result;
        // Empty where nothing is decoded, because a missing key also reads as an empty string; one
        // comparison then serves successes and failures.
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
        // White space before the declaration was always taken.
        { " \r\n\t<?xml version=\"1.0\"?><TelkMorvettaV1c><paramValues mix=\"13.00\"/></TelkMorvettaV1c>", R::values, "13.00" },
        { "<!DOCTYPE TelkMorvettaV1c><TelkMorvettaV1c><paramValues mix=\"1.00\"/></TelkMorvettaV1c>", R::noValues, "" },
    };

    for (const auto& row : table)
    {
        const auto decoded = decode (row.text);
        SCOPED_TRACE (row.text);
        EXPECT_EQ (decoded.result, row.result);
        EXPECT_EQ (decoded.values[morvetta::ids::mix], row.mix);
    }
}

// A byte order mark is read, and the text ends at its first zero byte, as a state's does.
TEST_F (PresetFileCodecTest, ReadsAByteOrderMarkAndStopsAtAZeroByte)
{
    const char marked[] = "\xef\xbb\xbf<TelkMorvettaV1c><paramValues mix=\"14.00\"/></TelkMorvettaV1c>";
    // The array's size counts the zero byte and the junk behind it, so decode is handed both and
    // has to find the end itself.
    const char zero[] = "<TelkMorvettaV1c><paramValues mix=\"15.00\"/></TelkMorvettaV1c>\0<junk";

    // sizeof is taken here, while the names are still arrays; inside the tuple they become plain
    // pointers. Subtracting 1 drops the literal's own terminator.
    for (const auto& [bytes, size, mix] : { std::tuple { marked, sizeof (marked) - 1, "14.00" }, std::tuple { zero, sizeof (zero) - 1, "15.00" } })
    {
        const auto decoded = PresetFileCodec::decode (bytes, size, "TelkMorvettaV1c", { &loader });
        EXPECT_EQ (decoded.result, PresetFileCodec::Result::values);
        EXPECT_EQ (decoded.values[morvetta::ids::mix], mix);
    }
}

// Each left out, so that it loads its default; the rest as read.
TEST_F (PresetFileCodecTest, ValuesThatCannotBeReadWholeAreLeftOutAndNamed)
{
    // A bad value does not fail the file: the result stays values even when nothing readable is
    // left. An id that is no parameter, such as extra, is kept and not reported.
    const struct
    {
        const char* text;
        juce::StringArray unreadable;
        juce::StringArray keys;
    } table[] = {
        { R"(<TelkMorvettaV1c><paramValues mix="0x32" preDelay="250.00" extra="x"/></TelkMorvettaV1c>)", { "mix" }, { "preDelay", "extra" } },
        { R"(<TelkMorvettaV1c><paramValues algorithm="Nope" morphRate="2.5"/></TelkMorvettaV1c>)", { "algorithm", "morphRate" }, {} },
        { R"(<TelkMorvettaV1c><paramValues mix="50.00"/></TelkMorvettaV1c>)", {}, { "mix" } },
        { R"(<TelkMorvettaV1b mix="half"/>)", { "mix" }, {} },
    };

    for (const auto& row : table)
    {
        const auto decoded = decode (row.text);
        SCOPED_TRACE (row.text);
        EXPECT_EQ (decoded.result, PresetFileCodec::Result::values);
        EXPECT_EQ (decoded.unreadable, row.unreadable);
        // Asks for the key itself, since looking up an absent one would give an empty string and
        // hide the difference.
        for (const auto& id : row.unreadable)
            EXPECT_FALSE (decoded.values.containsKey (id)) << id;
        for (const auto& key : row.keys)
            EXPECT_TRUE (decoded.values.containsKey (key)) << key;
    }

    // An older version's numbers: the parameter is left out, not read as 0.
    const auto legacy = decode (R"(<TelkMorvettaV1a mix="junk" preDelay="0.5"/>)");
    EXPECT_EQ (legacy.unreadable, juce::StringArray { "mix" });
    EXPECT_FALSE (legacy.values.containsKey ("mix"));
    // The neighbour of the junk value is still converted to the current text form.
    EXPECT_EQ (legacy.values["preDelay"], "350.50");
}

TEST_F (PresetFileCodecTest, AnEncodedPresetDecodesToItsValues)
{
    juce::StringPairArray values;
    values.set (morvetta::ids::mix, "25.00");
    values.set (morvetta::ids::algorithm, "Phasoid");

    const auto root = PresetFileCodec::encode ("TelkMorvettaV1c", values);
    const auto decoded = decode (root->toString());

    EXPECT_EQ (decoded.result, PresetFileCodec::Result::values);
    // Compares whole arrays, so a key that decoding added or lost fails here too.
    EXPECT_EQ (decoded.values, values);
}
