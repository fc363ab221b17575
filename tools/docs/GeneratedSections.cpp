/*
 * Swaps the text between two named marker comments in a document held in memory, keeping both
 * markers so that the section can be replaced again.
 */
#include "docs/GeneratedSections.h"

namespace morvetta::docs
{

juce::Result replaceGeneratedSection (juce::String& document, const juce::String& name, const juce::String& content)
{
    const auto begin = "<!-- generated: " + name + " -->\n";
    const auto end = "<!-- end of generated: " + name + " -->";
    const auto start = document.indexOf (begin);
    // A missing begin marker gives -1, which jmax turns into a valid search start.
    const auto finish = document.indexOf (juce::jmax (0, start), end);

    if (start < 0 || finish < 0)
        return juce::Result::fail ("no \"" + begin.trimEnd() + "\" ... \"" + end + "\" in the document");

    const auto contentStart = start + begin.length();
    document = document.substring (0, contentStart) + "\n" + content.trimEnd() + "\n\n" + document.substring (finish);
    return juce::Result::ok();
}

} // namespace morvetta::docs
