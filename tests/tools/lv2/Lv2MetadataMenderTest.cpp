/*
 * Checks the rewriting of generated LV2 Turtle text: parameters, plug-in and release data, the
 * UI's lists and the manifest's presets. Short excerpts stand in for the generated files, and the
 * tests join them, alter them with replace() and pass them to mendDsp, mendUi or mendManifest,
 * which return the mended text. Two helpers read values back out of that text. The comparisons are
 * exact down to tabs and the space before a terminator, so an excerpt and the strings replaced in
 * it must be changed together. Only the last test touches the disk.
 */
#include "lv2/Lv2MetadataMender.h"

#include <gtest/gtest.h>

namespace morvetta::lv2
{
namespace
{

// Excerpts written the way the framework's LV2 build step writes them.
const juce::String choiceParameter = "plug:algorithm\n"
                                     "\ta lv2:Parameter ;\n"
                                     "\trdfs:label \"Algorithm\" ;\n"
                                     "\trdfs:range atom:Float ;\n"
                                     "\tlv2:default 0 ;\n"
                                     "\tlv2:minimum 0 ;\n"
                                     "\tlv2:maximum 4\t ;\n"
                                     "\tlv2:portProperty lv2:enumeration ;\n"
                                     "\tlv2:scalePoint [\n"
                                     "\t\trdfs:label \"A\" ;\n\t\trdf:value 0 ;\n\t], [\n"
                                     "\t\trdfs:label \"B\" ;\n\t\trdf:value 0.25 ;\n\t], [\n"
                                     "\t\trdfs:label \"C\" ;\n\t\trdf:value 0.5 ;\n\t], [\n"
                                     "\t\trdfs:label \"D\" ;\n\t\trdf:value 0.75 ;\n\t], [\n"
                                     "\t\trdfs:label \"E\" ;\n\t\trdf:value 1 ;\n\t] .\n";

// A parameter without scale points or a port property: a mend may add its symbol and nothing else.
// Its last statement ends in " ." instead of " ;".
const juce::String plainParameter = "plug:density\n"
                                    "\ta lv2:Parameter ;\n"
                                    "\trdfs:label \"Density\" ;\n"
                                    "\trdfs:range atom:Float ;\n"
                                    "\tlv2:default 1.4 ;\n"
                                    "\tlv2:minimum 0.5 ;\n"
                                    "\tlv2:maximum 2 .\n";

// Holds what the plug-in tests change: both version numbers at 0, an empty mbox as the
// maintainer's last entry, and a revision that tests replace by its quoted text "1.0.0". The port
// has a portProperty of its own, two tabs deep, which must survive although the one on a choice
// parameter goes.
const juce::String plugin = "<https://example.com/p>\n"
                            "\ta lv2:Plugin ;\n"
                            "\tdoap:name \"P\" ;\n"
                            "\tlv2:minorVersion 0 ;\n"
                            "\tlv2:microVersion 0 ;\n"
                            "\tdoap:maintainer [\n"
                            "\t\ta foaf:Person ;\n"
                            "\t\tfoaf:name \"V\" ;\n"
                            "\t\tfoaf:homepage <https://example.com> ;\n"
                            "\t\tfoaf:mbox <> ;\n"
                            "\t] ;\n"
                            "\tdoap:release [\n"
                            "\t\ta doap:Version ;\n"
                            "\t\tdoap:revision \"1.0.0\" ;\n"
                            "\t] ;\n"
                            "\tlv2:port [\n"
                            "\t\ta lv2:InputPort , lv2:ControlPort ;\n"
                            "\t\tlv2:portProperty lv2:toggled , lv2:connectionOptional , pprop:notOnGUI ;\n"
                            "\t] .\n";

// Collects the scale point values in the order they stand, joined by spaces. Only lines indented
// by exactly two tabs count, and each value ends at the space before its terminator.
juce::String scalePointValues (const juce::String& turtle)
{
    juce::StringArray values;
    for (const auto& line : juce::StringArray::fromLines (turtle))
        if (line.startsWith ("\t\trdf:value "))
            values.add (line.fromFirstOccurrenceOf ("rdf:value ", false, false).upToFirstOccurrenceOf (" ", false, false));

    return values.joinIntoString (" ");
}

TEST (Lv2MetadataMenderTest, ScalePointsCarryTheChoiceIndicesInOrder)
{
    const auto mended = Lv2MetadataMender::mendDsp (choiceParameter + "\n" + plainParameter);

    // The excerpt spreads its five values over 0 to 1, but the range is 0 to 4. Point i must
    // become minimum + i * (maximum - minimum) / 4, so "D", the fourth, goes from 0.75 to 3.
    EXPECT_EQ (scalePointValues (mended), "0 1 2 3 4");
    EXPECT_TRUE (mended.contains ("\t\trdfs:label \"D\" ;\n\t\trdf:value 3 ;")) << mended;
    EXPECT_FALSE (mended.contains ("lv2:portProperty")) << mended;
    // The plain parameter comes last and must be untouched except for the symbol line after its
    // type.
    EXPECT_TRUE (mended.endsWith (plainParameter.replace ("\ta lv2:Parameter ;\n", "\ta lv2:Parameter ;\n\tlv2:symbol \"density\" ;\n"))) << mended;
}

TEST (Lv2MetadataMenderTest, ScalePointsSpreadOverARangeThatDoesNotStartAtZero)
{
    // The tab before the semicolon is part of the excerpt's maximum line; without it the
    // replacement would find nothing and the range would stay 0 to 4. From -1 to 1 the step is 2 /
    // 4, which gives the half values below.
    auto shifted = choiceParameter.replace ("\tlv2:minimum 0 ;", "\tlv2:minimum -1 ;").replace ("\tlv2:maximum 4\t ;", "\tlv2:maximum 1 ;");
    EXPECT_EQ (scalePointValues (Lv2MetadataMender::mendDsp (shifted)), "-1 -0.5 0 0.5 1");
}

TEST (Lv2MetadataMenderTest, ThePluginIsAProjectWithAMaintainerAndNoEmptyAddress)
{
    const auto mended = Lv2MetadataMender::mendDsp (plainParameter + "\n" + plugin);

    EXPECT_TRUE (mended.contains ("<https://example.com/p>\n\ta lv2:Plugin , lv2:DelayPlugin , doap:Project ;\n")) << mended;
    EXPECT_FALSE (mended.contains ("foaf:mbox")) << mended;
    // The mbox was the last entry in the maintainer's brackets, so the homepage line must now be
    // followed directly by the closing bracket.
    EXPECT_TRUE (mended.contains ("\t\tfoaf:homepage <https://example.com> ;\n\t] ;")) << mended;
    // Ports keep their properties.
    EXPECT_TRUE (mended.contains ("\t\tlv2:portProperty lv2:toggled , lv2:connectionOptional , pprop:notOnGUI ;")) << mended;
}

// Text between the first tab-led occurrence of the predicate and the next " ;". The leading tab
// and trailing space keep the predicate from matching as part of a longer name.
juce::String valueOf (const juce::String& turtle, const juce::String& predicate)
{
    return turtle.fromFirstOccurrenceOf ("\t" + predicate + " ", false, false).upToFirstOccurrenceOf (" ;", false, false);
}

TEST (Lv2MetadataMenderTest, Lv2VersionIsEvenNonZeroAndGrowsWithEachRelease)
{
    // The expected minor is 2 * (100 * major + minor) and the micro is the patch number: 1.10.2
    // gives 2 * 110 = 220 and 2, and 0.9.1 gives 18 and 1. Doubling keeps the minor even.
    const struct
    {
        const char* release;
        int minor, micro;
    } cases[] { { "1.0.0", 200, 0 }, { "1.0.3", 200, 3 }, { "1.1.0", 202, 0 }, { "1.10.2", 220, 2 }, { "2.0.0", 400, 0 }, { "0.9.1", 18, 1 } };

    int previousMinor = 0;
    for (const auto& c : cases)
    {
        const auto mended = Lv2MetadataMender::mendDsp (plugin.replace ("\"1.0.0\"", "\"" + juce::String (c.release) + "\""));
        EXPECT_EQ (valueOf (mended, "lv2:minorVersion"), juce::String (c.minor)) << c.release;
        EXPECT_EQ (valueOf (mended, "lv2:microVersion"), juce::String (c.micro)) << c.release;
        // These two look at the table's own numbers; together with the comparisons above they hold
        // for the mended text as well.
        EXPECT_EQ (c.minor % 2, 0) << c.release;
        EXPECT_NE (c.minor, 0) << c.release;
    }
    // A list of its own, because growth can only be checked in ascending order and the table above
    // ends with its oldest release. Releases that differ only in the patch, such as 1.0.0 and
    // 1.0.3, share a minor, hence "greater or equal".
    for (const auto& c : { "0.9.1", "1.0.0", "1.0.3", "1.1.0", "1.10.2", "2.0.0" })
    {
        const auto parts = juce::StringArray::fromTokens (c, ".", "");
        const auto version = Lv2MetadataMender::lv2VersionOf (parts[0].getIntValue(), parts[1].getIntValue(), parts[2].getIntValue());
        EXPECT_GE (version.minor, previousMinor) << c;
        previousMinor = version.minor;
    }
}

TEST (Lv2MetadataMenderTest, AVersionThatIsNoReleaseNumberIsLeftAlone)
{
    // Too few parts, a word and an empty revision: in each case the minor version keeps the 0 it
    // had.
    for (const auto* revision : { "1.0", "next", "" })
    {
        const auto mended = Lv2MetadataMender::mendDsp (plugin.replace ("\"1.0.0\"", "\"" + juce::String (revision) + "\""));
        EXPECT_EQ (valueOf (mended, "lv2:minorVersion"), "0") << revision;
    }
}

TEST (Lv2MetadataMenderTest, EachParameterIsNamedByItsIdAsItsSymbol)
{
    const auto mended = Lv2MetadataMender::mendDsp (choiceParameter + "\n" + plainParameter + "\n" + plugin);

    EXPECT_TRUE (mended.contains ("plug:algorithm\n\ta lv2:Parameter ;\n\tlv2:symbol \"algorithm\" ;\n\trdfs:label")) << mended;
    EXPECT_TRUE (mended.contains ("plug:density\n\ta lv2:Parameter ;\n\tlv2:symbol \"density\" ;\n\trdfs:label")) << mended;
    // The plug-in's own paragraph and its ports are no parameters.
    EXPECT_EQ (mended.fromFirstOccurrenceOf ("<https://example.com/p>", false, false).indexOf ("lv2:symbol"), -1) << mended;
}

TEST (Lv2MetadataMenderTest, AnIdThatIsNoSymbolGetsNone)
{
    // An LV2 symbol has the form of a C identifier. These IDs break that with a leading digit, a
    // hyphen and a dot, and no symbol may be made up for them.
    for (const auto* id : { "2ndRate", "fix-sync", "rate.x" })
    {
        const auto mended = Lv2MetadataMender::mendDsp (plainParameter.replace ("plug:density", "plug:" + juce::String (id)));
        EXPECT_FALSE (mended.contains ("lv2:symbol")) << id;
    }
}

// Guards against mends that build on their own result. Scaling the values found in the text, for
// example, would turn 0.25 into 1 on the first pass and into 4 on the second; symbols or types
// could likewise be added twice.
TEST (Lv2MetadataMenderTest, MendingTwiceChangesNothingMore)
{
    const auto once = Lv2MetadataMender::mendDsp (choiceParameter + "\n" + plainParameter + "\n" + plugin);
    EXPECT_EQ (Lv2MetadataMender::mendDsp (once), once);
}

TEST (Lv2MetadataMenderTest, UiListsResizeAsAFeatureAndOptionsAsExtensionData)
{
    // Both misplaced entries already stand in the right list too: ui:noUserResize among the
    // features and opts:interface among the extension data. The mend only has to drop the wrong
    // copies.
    const juce::String ui = "<https://example.com/p:UI>\n"
                            "\tlv2:extensionData\n"
                            "\t\tui:idleInterface ,\n"
                            "\t\topts:interface ,\n"
                            "\t\tui:noUserResize ,\n"
                            "\t\tui:resize ;\n"
                            "\n"
                            "\tlv2:optionalFeature\n"
                            "\t\tui:noUserResize ,\n"
                            "\t\topts:interface ,\n"
                            "\t\topts:options ;\n"
                            "\n"
                            "\topts:supportedOption\n"
                            "\t\tui:scaleFactor .\n";

    // The dropped entries stood in the middle of their lists, so the separators of their
    // neighbours stay as they were.
    const juce::String expected = "<https://example.com/p:UI>\n"
                                  "\tlv2:extensionData\n"
                                  "\t\tui:idleInterface ,\n"
                                  "\t\topts:interface ,\n"
                                  "\t\tui:resize ;\n"
                                  "\n"
                                  "\tlv2:optionalFeature\n"
                                  "\t\tui:noUserResize ,\n"
                                  "\t\topts:options ;\n"
                                  "\n"
                                  "\topts:supportedOption\n"
                                  "\t\tui:scaleFactor .\n";

    EXPECT_EQ (Lv2MetadataMender::mendUi (ui), expected);
}

TEST (Lv2MetadataMenderTest, TheLastObjectOfAListPassesItsTerminatorOn)
{
    // Here the dropped entry is the last of its list. The one before it must trade its comma for
    // the semicolon, or the statement would run on into the next predicate.
    const juce::String ui = "<u>\n\tlv2:optionalFeature\n\t\topts:options ,\n\t\topts:interface ;\n\n\tlv2:x 1 .\n";
    EXPECT_EQ (Lv2MetadataMender::mendUi (ui), "<u>\n\tlv2:optionalFeature\n\t\topts:options ;\n\n\tlv2:x 1 .\n");
}

TEST (Lv2MetadataMenderTest, OnlyUnnamedPresetsLeaveTheManifest)
{
    // Each excerpt ends in a blank line, so paragraphs can be joined in any order and a removed
    // one must take its blank line with it.
    const juce::String head = "@prefix lv2: <http://lv2plug.in/ns/lv2core#> .\n\n"
                              "<https://example.com/p>\n\ta lv2:Plugin ;\n\tlv2:binary <libP.so> .\n\n";
    const juce::String named = "<https://example.com/p:preset2>\n\ta pset:Preset ;\n\trdfs:label \"Warm\" ;\n"
                               "\tstate:state [ <https://example.com/p:Program> \"1\"^^xsd:int ; ] .\n\n";
    const juce::String unnamed = "<https://example.com/p:preset1>\n\ta pset:Preset ;\n\trdfs:label \"\" ;\n"
                                 "\tstate:state [ <https://example.com/p:Program> \"0\"^^xsd:int ; ] .\n\n";

    // The unnamed preset comes first, and the named one after it must keep its URI and its program
    // number 1: nothing is renumbered.
    EXPECT_EQ (Lv2MetadataMender::mendManifest (head + unnamed + named), head + named);
    EXPECT_EQ (Lv2MetadataMender::mendManifest (head + unnamed), head);
}

TEST (Lv2MetadataMenderTest, ABundleWithoutItsFilesIsAFailure)
{
    // createTempFile only picks an unused name; the folder itself is made on the next line and
    // left empty, so the mender finds none of the files it needs.
    const auto folder = juce::File::createTempFile ("lv2");
    ASSERT_TRUE (folder.createDirectory());
    EXPECT_TRUE (Lv2MetadataMender::mendBundle (folder).failed());
    folder.deleteRecursively();
}

} // namespace
} // namespace morvetta::lv2
