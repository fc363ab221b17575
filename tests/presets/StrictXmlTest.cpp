/*
 * Holds StrictXml::parse to two duties: it builds the same tree as JUCE's parser for documents of
 * the plugin's own kind, and it returns null for anything malformed, too large or of a kind the
 * plugin does not write. Small builders make documents that sit exactly on a limit or one step
 * past it. The last two tests cover the state the parser keeps between calls, first with a bad
 * document before a good one, then with four threads parsing at once.
 */
#include "presets/StrictXml.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{
std::unique_ptr<juce::XmlElement> parse (const juce::String& text)
{
    // The length is in UTF-8 bytes without the terminating zero, so the parser has to stop by
    // count.
    return StrictXml::parse (text.toRawUTF8(), text.getNumBytesAsUTF8());
}

juce::String lineOf (const juce::XmlElement& root)
{
    // Two trees are compared as text; dropping the header and the line breaks leaves only tags,
    // attributes and content to differ.
    return root.toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
}

juce::String repeated (const juce::String& text, int times)
{
    return juce::String::repeatedString (text, times);
}

juce::String nested (int levels)
{
    // Two levels give <a><a></a></a>, so the number of levels is also the number of elements open
    // at the deepest point.
    return repeated ("<a>", levels) + repeated ("</a>", levels);
}

juce::String withAttributes (int count)
{
    juce::String attributes;
    // Numbered names keep the attributes distinct, since a repeated name would be refused for that
    // and not for the count.
    for (int i = 0; i < count; ++i)
        attributes << " a" << i << "=\"" << i << "\"";
    return "<TelkMorvettaV1c><paramValues" + attributes + "/></TelkMorvettaV1c>";
}

// A document of exactly this many bytes: the root and a comment that fills it.
juce::String ofSize (size_t bytes)
{
    const juce::String start = "<a><!--", end = "--></a>";
    // Start and end take 7 characters each, so 20 bytes means 6 of filler. All are ASCII, which
    // makes characters and bytes equal; sizes under 14 cannot be made.
    return start + repeated ("x", static_cast<int> (bytes) - start.length() - end.length()) + end;
}
} // namespace

// JUCE's parser is the reference for what our own files and states make: the same tree.
TEST (StrictXml, BuildsTheTreeJucesParserBuildsOfOurDocuments)
{
    // Between them the texts hold a declaration with CRLF line ends, named and numeric character
    // references, unusual attribute names, and text mixed with comments and elements.
    for (const juce::String text : {
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<TelkMorvettaV1c>\r\n  <paramValues algorithm=\"Clean Rand\" mix=\"32.00\"\r\n               release=\"106.26\"/>\r\n</TelkMorvettaV1c>\r\n",
             "<TelkMorvettaV1c><currentPreset PresetName=\"R&amp;D &lt;1&gt; &quot;x&quot; &#x263A;&#9731;\" PresetGroupName=\"&#xFC;\"><paramValues mix=\"1\"/></currentPreset><paramValues/><nonParamValues uiWidth=\"-1\"/></TelkMorvettaV1c>",
             "<TelkMorvettaV1a algorithm=\"0.30000001192092895508\" name:with-colon.and_dot=\"1\"/>",
             "<a><!-- a comment --><b>some text</b> <c/>more<d/></a>",
         })
    {
        const auto strict = parse (text);
        const auto juces = juce::parseXML (text);
        ASSERT_NE (strict, nullptr) << text;
        ASSERT_NE (juces, nullptr) << text;
        EXPECT_EQ (lineOf (*strict), lineOf (*juces));
    }
}

TEST (StrictXml, KeepsTheOrderOfManySiblingsAndAttributes)
{
    // The attributes are out of alphabetical order on purpose: sorting would put a first, whereas
    // it must stay at index 2. The 3000 siblings before it place the last element at index 3000.
    const auto root = parse ("<r>" + repeated ("<c/>", 3000) + "<last k=\"1\" b=\"2\" a=\"3\"/></r>");

    ASSERT_NE (root, nullptr);
    EXPECT_EQ (root->getNumChildElements(), 3001);
    const auto* last = root->getChildElement (3000);
    EXPECT_EQ (last->getTagName(), "last");
    EXPECT_EQ (last->getAttributeName (0), "k");
    EXPECT_EQ (last->getAttributeName (2), "a");
}

TEST (StrictXml, ReadsUpToItsLimitsAndRefusesPastThem)
{
    // Limits are inclusive. Each pair differs by a single level, attribute or byte, so a
    // comparison that is off by one fails one of its two rows.
    const struct
    {
        const char* what;
        juce::String text;
        bool read;
    } table[] = {
        { "as deep as allowed", nested (StrictXml::maximumDepth), true },
        { "a level deeper", nested (StrictXml::maximumDepth + 1), false },
        { "as many attributes as allowed", withAttributes (StrictXml::maximumAttributes), true },
        { "one attribute more", withAttributes (StrictXml::maximumAttributes + 1), false },
        { "as long as allowed", ofSize (StrictXml::maximumBytes), true },
        { "a byte longer", ofSize (StrictXml::maximumBytes + 1), false },
    };

    for (const auto& row : table)
        EXPECT_EQ (parse (row.text) != nullptr, row.read) << row.what;
}

TEST (StrictXml, RefusesWhatIsNotWellFormedOrWhatNoVersionOfOursWrites)
{
    // Some rows are legal XML and refused all the same, such as a plain DOCTYPE or a processing
    // instruction. Others break the standard, such as a repeated attribute, a reference to a
    // surrogate, or a space before the declaration.
    for (const char* text : {
             "",
             "<a>",
             "<a></b>",
             "<a/><b/>",
             "<a/>junk",
             "<a x=\"1\" x=\"2\"/>",
             "<a x=1/>",
             "<a x=\"&undefined;\"/>",
             "<a x=\"&#xD800;\"/>",
             "<a x=\"&#0;\"/>",
             "<a x=\"1 & 2\"/>",
             "<a x=\"<\"/>",
             "<!DOCTYPE a><a/>",
             "<!DOCTYPE a SYSTEM \"file:///etc/passwd\"><a/>",
             "<!DOCTYPE a [<!ENTITY e \"1\">]><a x=\"&e;\"/>",
             "<?xml version=\"1.0\"?><?pi data?><a/>",
             "<a><?pi?></a>",
             "<a/><?pi?>",
             " <?xml version=\"1.0\"?><a/>",
             "<?xml version=\"1.0\"?><?xml version=\"1.0\"?><a/>",
         })
        EXPECT_EQ (parse (text), nullptr) << text;
}

// UTF-8 whatever a declaration says, as JUCE read every document.
TEST (StrictXml, ReadsUtf8WhateverTheDeclarationSays)
{
    // The two bytes are one letter in UTF-8 but would be two characters in the declared
    // ISO-8859-1, so obeying the declaration would change the value.
    const auto root = parse (juce::String::fromUTF8 ("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a x=\"\xc3\xbc\"/>"));

    ASSERT_NE (root, nullptr);
    EXPECT_EQ (root->getStringAttribute ("x"), juce::String::fromUTF8 ("\xc3\xbc"));
}

// The parser is kept from one document to the next: nothing of one may reach the next.
TEST (StrictXml, EachDocumentIsReadAfreshWhateverCameBefore)
{
    const juce::String good = "<TelkMorvettaV1c><paramValues mix=\"50.00\"/>text</TelkMorvettaV1c>";
    const auto expected = lineOf (*juce::parseXML (good));

    for (const auto& before : { juce::String ("<!DOCTYPE a [<!ENTITY e \"1\">]><a x=\"&e;\"/>"),
                                juce::String ("<a><b>"),
                                nested (StrictXml::maximumDepth + 1),
                                withAttributes (StrictXml::maximumAttributes + 1),
                                ofSize (StrictXml::maximumBytes),
                                juce::String ("<a><?pi?></a>") })
    {
        // The result is dropped because only the after-effects matter. The document of maximum
        // size is one that succeeds; the others stop the parser at different points.
        parse (before);
        const auto root = parse (good);
        // Only the start is printed, as some of these texts are very long.
        ASSERT_NE (root, nullptr) << before.substring (0, 40);
        EXPECT_EQ (lineOf (*root), expected);
        // Leaves an element open once more, now straight after a success, before the next round
        // begins.
        EXPECT_EQ (parse ("<a>"), nullptr);
    }
}

// Hosts restore states on threads of their own, several instances at once, and the kept
// parser is shared between them: each document still comes whole.
TEST (StrictXml, DocumentsReadOnSeveralThreadsComeWhole)
{
    constexpr int threads = 4, documents = 200;
    // The threads only count failures; the one expectation is made on the main thread after they
    // have ended.
    std::atomic<int> wrong { 0 };
    std::vector<std::thread> readers;

    for (int t = 0; t < threads; ++t)
        readers.emplace_back ([t, &wrong]
                              {
                                  for (int i = 0; i < documents; ++i)
                                  {
                                      // Unique across all threads: thread 2 at step 5 uses 405.
                                      // Content leaking from another thread's document therefore
                                      // shows as a wrong value.
                                      const auto value = juce::String (t * documents + i);
                                      const auto root = parse ("<a><b v=\"" + value + "\"/></a>");
                                      if (root == nullptr || root->getChildElement (0)->getStringAttribute ("v") != value)
                                          ++wrong;
                                      // Here b is never closed, so each thread mixes refusals with
                                      // successes, and a failure in one must not disturb the
                                      // others.
                                      if (parse ("<a><b v=\"" + value + "\"></a>") != nullptr)
                                          ++wrong;
                                  } });

    // A std::thread destroyed while still joinable ends the program, and the count is final only
    // after the joins.
    for (auto& reader : readers)
        reader.join();

    EXPECT_EQ (wrong.load(), 0);
}
