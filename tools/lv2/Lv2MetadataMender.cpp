/*
 * Mends generated Turtle text by matching its exact layout (blank lines, tabs, spaces before
 * terminators) rather than by parsing it. mendBundle runs one text function per file through
 * mendFile, which reads, mends and writes back. The dsp and manifest functions work paragraph by
 * paragraph through mendParagraphs, while the ui function edits single lines of the whole text.
 * Lines that match no pattern pass through unchanged, so a change in the generator's layout makes
 * a step do nothing instead of failing.
 */
#include "lv2/Lv2MetadataMender.h"

namespace morvetta::lv2
{

namespace
{
// The framework writes one statement per paragraph.
juce::StringArray paragraphsOf (const juce::String& turtle)
{
    juce::StringArray paragraphs;
    for (int start = 0;;)
    {
        const int end = turtle.indexOf (start, "\n\n");
        if (end < 0)
        {
            // The rest after the last blank line is added even when empty, so joining the
            // paragraphs with blank lines gives back the same text.
            paragraphs.add (turtle.substring (start));
            return paragraphs;
        }
        paragraphs.add (turtle.substring (start, end));
        start = end + 2;
    }
}

juce::StringArray linesOf (const juce::String& paragraph)
{
    // With no quote characters given, quotation marks in the text do not keep a line break from
    // splitting.
    return juce::StringArray::fromTokens (paragraph, "\n", "");
}

double numberAfter (const juce::StringArray& lines, const juce::String& predicate)
{
    // Only a line indented by a single tab counts, so the deeper lines of nested blocks are passed
    // over. The number's parsing stops at the terminator: "0.5 ;" reads as 0.5.
    for (const auto& line : lines)
        if (line.startsWith ("\t" + predicate + " "))
            return line.fromFirstOccurrenceOf (predicate + " ", false, false).getDoubleValue();

    return 0.0;
}

juce::String turtleNumber (double value)
{
    // Whole values are written without a decimal point, 3.0 as "3".
    const auto whole = std::round (value);
    return whole == value ? juce::String (static_cast<juce::int64> (whole)) : juce::String (value);
}

// Scale point k of n gets the k-th of n evenly spaced values from the minimum to the
// maximum: the plain value that the framework's index k / (n - 1) stands for.
void givePlainValuesToScalePoints (juce::StringArray& lines)
{
    const juce::String valuePrefix = "\t\trdf:value ";
    int count = 0;
    for (const auto& line : lines)
        count += line.startsWith (valuePrefix) ? 1 : 0;

    // A single point would make the divisor count - 1 zero.
    if (count < 2)
        return;

    const double minimum = numberAfter (lines, "lv2:minimum");
    const double maximum = numberAfter (lines, "lv2:maximum");
    int index = 0;
    // The new value comes from the point's position alone, not from the old value, so mending
    // twice gives the same result. With minimum 1, maximum 4 and four points the values are 1, 2,
    // 3 and 4.
    for (auto& line : lines)
        if (line.startsWith (valuePrefix))
            line = valuePrefix + turtleNumber (minimum + (maximum - minimum) * index++ / (count - 1)) + " ;";
}

bool isLv2Symbol (const juce::String& text)
{
    // "ab_1" passes; "1ab", "a-b" and empty text do not.
    return text.isNotEmpty() && ! juce::CharacterFunctions::isDigit (text[0])
           && text.containsOnly ("_abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
}

// Hosts that address parameters by name (jalv -c id=value) look for a symbol; the ID is
// one already, and it never changes between releases.
void giveSymbolToParameter (juce::StringArray& lines)
{
    const auto id = lines[0].fromFirstOccurrenceOf ("plug:", false, false);
    const int type = lines.indexOf ("\ta lv2:Parameter ;");
    // A symbol line already following the type line means the parameter was mended before; a
    // second one would be a duplicate.
    if (! lines[0].startsWith ("plug:") || ! isLv2Symbol (id) || type < 0 || lines[type + 1].startsWith ("\tlv2:symbol "))
        return;

    lines.insert (type + 1, "\tlv2:symbol \"" + id + "\" ;");
}

juce::String mendParameter (const juce::String& paragraph)
{
    juce::StringArray lines;
    for (const auto& line : linesOf (paragraph))
        if (! line.startsWith ("\tlv2:portProperty "))
            lines.add (line);

    giveSymbolToParameter (lines);
    givePlainValuesToScalePoints (lines);
    return lines.joinIntoString ("\n");
}

// The framework copies the release's minor and patch numbers, so 1.0.0 became minor
// version 0, which LV2 hosts take for a development build (as every odd minor version).
// An even minor version that grows with the major and minor numbers keeps each release
// newer than the one before it.
void giveReleaseVersion (juce::StringArray& lines)
{
    const juce::String revisionPrefix = "\t\tdoap:revision \"";
    for (const auto& line : lines)
    {
        if (! line.startsWith (revisionPrefix))
            continue;

        const auto parts = juce::StringArray::fromTokens (line.fromFirstOccurrenceOf (revisionPrefix, false, false).upToFirstOccurrenceOf ("\"", false, false), ".", "");
        // A revision that is not three dotted parts leaves the version lines as the framework
        // wrote them.
        if (parts.size() != 3)
            return;

        const auto version = Lv2MetadataMender::lv2VersionOf (parts[0].getIntValue(), parts[1].getIntValue(), parts[2].getIntValue());
        // Goes over all the lines again, since the version lines may stand before or after the
        // revision. Revision 1.2.3 gives minor version 204 and micro version 3.
        for (auto& versionLine : lines)
        {
            if (versionLine.startsWith ("\tlv2:minorVersion "))
                versionLine = "\tlv2:minorVersion " + juce::String (version.minor) + " ;";
            else if (versionLine.startsWith ("\tlv2:microVersion "))
                versionLine = "\tlv2:microVersion " + juce::String (version.micro) + " ;";
        }
        return;
    }
}

juce::String mendPlugin (const juce::String& paragraph)
{
    auto lines = linesOf (paragraph);
    lines.removeString ("\t\tfoaf:mbox <> ;");
    // Without a class of its own, lilv takes the project's label for the plug-in's class.
    for (auto& line : lines)
        if (line == "\ta lv2:Plugin ;")
            line = "\ta lv2:Plugin , lv2:DelayPlugin , doap:Project ;";
        else if (line == "\ta lv2:InstrumentPlugin ;")
            line = "\ta lv2:InstrumentPlugin , doap:Project ;";

    giveReleaseVersion (lines);
    return lines.joinIntoString ("\n");
}

juce::String mendParagraphs (const juce::String& turtle, const std::function<juce::String (const juce::String&)>& mend)
{
    juce::StringArray kept;
    // An empty result drops the paragraph, but a paragraph that was empty to begin with is kept,
    // so longer runs of blank lines survive.
    for (const auto& paragraph : paragraphsOf (turtle))
        if (const auto mended = mend (paragraph); mended.isNotEmpty() || paragraph.isEmpty())
            kept.add (mended);

    return kept.joinIntoString ("\n\n");
}

// Drops one object from a predicate's list written one object per line; the list's last
// object passes its terminator on to the one before it.
void removeListObject (juce::StringArray& lines, const juce::String& predicate, const juce::String& object)
{
    const int start = lines.indexOf ("\t" + predicate);
    if (start < 0)
        return;

    for (int i = start + 1; i < lines.size() && lines[i].startsWith ("\t\t"); ++i)
    {
        const auto& line = lines[i];
        // Cutting at the last space takes off the " ," or " ;", so the object's name has to match
        // in full.
        if (line.upToLastOccurrenceOf (" ", false, false) != "\t\t" + object)
            continue;

        const auto terminator = line.getLastCharacter();
        // From "A ," and "B ;", removing B leaves "A ;". Removing an object that ends in a comma
        // needs no such repair, as the list still goes on after it.
        if (terminator != ',' && i - 1 > start)
            lines.set (i - 1, lines[i - 1].dropLastCharacters (1) + juce::String::charToString (terminator));
        lines.remove (i);
        return;
    }
}

juce::Result mendFile (const juce::File& file, const std::function<juce::String (const juce::String&)>& mend)
{
    if (! file.existsAsFile())
        return juce::Result::fail ("no " + file.getFullPathName());

    const auto original = file.loadFileAsString();
    const auto mended = mend (original);
    // An unchanged file is not written at all. The explicit arguments give UTF-8 without a byte
    // order mark and plain "\n" line ends, where JUCE's default would be "\r\n".
    if (mended != original && ! file.replaceWithText (mended, false, false, "\n"))
        return juce::Result::fail ("cannot write " + file.getFullPathName());

    return juce::Result::ok();
}
} // namespace

Lv2MetadataMender::Lv2Version Lv2MetadataMender::lv2VersionOf (int major, int minor, int patch)
{
    // Versions stay in order while the minor number is below 100: 1.99 gives 398 and 2.0 gives
    // 400.
    return { 2 * (100 * major + minor), patch };
}

juce::String Lv2MetadataMender::mendDsp (const juce::String& turtle)
{
    return mendParagraphs (turtle,
                           [] (const juce::String& paragraph)
                           {
                               // The leading line break ties the match to the start of a line
                               // after the subject, so the same words inside a text value do not
                               // count.
                               if (paragraph.contains ("\n\ta lv2:Parameter ;"))
                                   return mendParameter (paragraph);
                               if (paragraph.contains ("\n\tlv2:port ["))
                                   return mendPlugin (paragraph);
                               return paragraph;
                           });
}

juce::String Lv2MetadataMender::mendUi (const juce::String& turtle)
{
    auto lines = linesOf (turtle);
    removeListObject (lines, "lv2:extensionData", "ui:noUserResize");
    removeListObject (lines, "lv2:optionalFeature", "opts:interface");
    return lines.joinIntoString ("\n");
}

juce::String Lv2MetadataMender::mendManifest (const juce::String& turtle)
{
    return mendParagraphs (turtle,
                           [] (const juce::String& paragraph)
                           {
                               // Both lines are needed: a preset with a name, or another statement
                               // with an empty label, stays.
                               const bool unnamedPreset = paragraph.contains ("\n\ta pset:Preset ;")
                                                          && paragraph.contains ("\n\trdfs:label \"\" ;");
                               return unnamedPreset ? juce::String() : paragraph;
                           });
}

juce::Result Lv2MetadataMender::mendBundle (const juce::File& bundle)
{
    using Mend = juce::String (*) (const juce::String&);
    const std::pair<const char*, Mend> files[] = { { "dsp.ttl", &mendDsp }, { "ui.ttl", &mendUi }, { "manifest.ttl", &mendManifest } };

    // Stops at the first failure; files mended before it stay mended.
    for (const auto& [name, mend] : files)
        if (auto result = mendFile (bundle.getChildFile (name), mend); result.failed())
            return result;

    return juce::Result::ok();
}

} // namespace morvetta::lv2
