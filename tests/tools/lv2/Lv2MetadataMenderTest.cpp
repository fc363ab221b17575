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

const juce::String plainParameter = "plug:density\n"
                                    "\ta lv2:Parameter ;\n"
                                    "\trdfs:label \"Density\" ;\n"
                                    "\trdfs:range atom:Float ;\n"
                                    "\tlv2:default 1.4 ;\n"
                                    "\tlv2:minimum 0.5 ;\n"
                                    "\tlv2:maximum 2 .\n";

const juce::String plugin = "<https://example.com/p>\n"
                            "\ta lv2:Plugin ;\n"
                            "\tdoap:name \"P\" ;\n"
                            "\tdoap:maintainer [\n"
                            "\t\ta foaf:Person ;\n"
                            "\t\tfoaf:name \"V\" ;\n"
                            "\t\tfoaf:homepage <https://example.com> ;\n"
                            "\t\tfoaf:mbox <> ;\n"
                            "\t] ;\n"
                            "\tlv2:port [\n"
                            "\t\ta lv2:InputPort , lv2:ControlPort ;\n"
                            "\t\tlv2:portProperty lv2:toggled , lv2:connectionOptional , pprop:notOnGUI ;\n"
                            "\t] .\n";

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

    EXPECT_EQ (scalePointValues (mended), "0 1 2 3 4");
    EXPECT_TRUE (mended.contains ("\t\trdfs:label \"D\" ;\n\t\trdf:value 3 ;")) << mended;
    EXPECT_FALSE (mended.contains ("lv2:portProperty")) << mended;
    EXPECT_TRUE (mended.endsWith (plainParameter)) << mended;
}

TEST (Lv2MetadataMenderTest, ScalePointsSpreadOverARangeThatDoesNotStartAtZero)
{
    auto shifted = choiceParameter.replace ("\tlv2:minimum 0 ;", "\tlv2:minimum -1 ;").replace ("\tlv2:maximum 4\t ;", "\tlv2:maximum 1 ;");
    EXPECT_EQ (scalePointValues (Lv2MetadataMender::mendDsp (shifted)), "-1 -0.5 0 0.5 1");
}

TEST (Lv2MetadataMenderTest, ThePluginIsAProjectWithAMaintainerAndNoEmptyAddress)
{
    const auto mended = Lv2MetadataMender::mendDsp (plainParameter + "\n" + plugin);

    EXPECT_TRUE (mended.contains ("<https://example.com/p>\n\ta lv2:Plugin , doap:Project ;\n")) << mended;
    EXPECT_FALSE (mended.contains ("foaf:mbox")) << mended;
    EXPECT_TRUE (mended.contains ("\t\tfoaf:homepage <https://example.com> ;\n\t] ;")) << mended;
    // Ports keep their properties.
    EXPECT_TRUE (mended.contains ("\t\tlv2:portProperty lv2:toggled , lv2:connectionOptional , pprop:notOnGUI ;")) << mended;
}

TEST (Lv2MetadataMenderTest, MendingTwiceChangesNothingMore)
{
    const auto once = Lv2MetadataMender::mendDsp (choiceParameter + "\n" + plugin);
    EXPECT_EQ (Lv2MetadataMender::mendDsp (once), once);
}

TEST (Lv2MetadataMenderTest, UiListsResizeAsAFeatureAndOptionsAsExtensionData)
{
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
    const juce::String ui = "<u>\n\tlv2:optionalFeature\n\t\topts:options ,\n\t\topts:interface ;\n\n\tlv2:x 1 .\n";
    EXPECT_EQ (Lv2MetadataMender::mendUi (ui), "<u>\n\tlv2:optionalFeature\n\t\topts:options ;\n\n\tlv2:x 1 .\n");
}

TEST (Lv2MetadataMenderTest, OnlyUnnamedPresetsLeaveTheManifest)
{
    const juce::String head = "@prefix lv2: <http://lv2plug.in/ns/lv2core#> .\n\n"
                              "<https://example.com/p>\n\ta lv2:Plugin ;\n\tlv2:binary <libP.so> .\n\n";
    const juce::String named = "<https://example.com/p:preset2>\n\ta pset:Preset ;\n\trdfs:label \"Warm\" ;\n"
                               "\tstate:state [ <https://example.com/p:Program> \"1\"^^xsd:int ; ] .\n\n";
    const juce::String unnamed = "<https://example.com/p:preset1>\n\ta pset:Preset ;\n\trdfs:label \"\" ;\n"
                                 "\tstate:state [ <https://example.com/p:Program> \"0\"^^xsd:int ; ] .\n\n";

    EXPECT_EQ (Lv2MetadataMender::mendManifest (head + unnamed + named), head + named);
    EXPECT_EQ (Lv2MetadataMender::mendManifest (head + unnamed), head);
}

TEST (Lv2MetadataMenderTest, ABundleWithoutItsFilesIsAFailure)
{
    const auto folder = juce::File::createTempFile ("lv2");
    ASSERT_TRUE (folder.createDirectory());
    EXPECT_TRUE (Lv2MetadataMender::mendBundle (folder).failed());
    folder.deleteRecursively();
}

} // namespace
} // namespace morvetta::lv2
