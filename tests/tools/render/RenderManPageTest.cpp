/*
 * Checks the manual page against the command line it is built from. The tests walk a
 * RenderCommandLine's own options and feed the page's examples back through its parser, so a
 * missing entry or an example that no longer parses fails here. Expected text goes through
 * troffEscaped before it is looked up, and a table of literal pairs pins down that function
 * itself.
 */
#include "render/RenderManPage.h"

#include <gtest/gtest.h>

namespace morvetta::render
{
namespace
{

TEST (RenderManPageTest, HasAnEntryForEveryOptionWithItsHelp)
{
    const RenderCommandLine commandLine ("morvetta-render");
    const auto page = renderManPage (commandLine, "1.2.3");

    EXPECT_TRUE (page.startsWith (".TH MORVETTA\\-RENDER 1 \"\" \"Morvetta 1.2.3\""));
    // With no options the loop below would pass without checking anything.
    ASSERT_FALSE (commandLine.getOptions().empty());
    for (const auto& option : commandLine.getOptions())
    {
        EXPECT_TRUE (page.contains (".TP\n\\fB" + troffEscaped (option.name) + "\\fR")) << option.name;
        EXPECT_TRUE (page.contains (troffEscaped (option.help))) << option.name;
        if (option.valueName.isNotEmpty())
        {
            // The search covers the whole page, so options that share a value name are all
            // satisfied by one entry.
            EXPECT_TRUE (page.contains ("\\fR \\fI" + troffEscaped (option.valueName) + "\\fR")) << option.name;
        }
    }
}

// Every example is one the renderer takes.
TEST (RenderManPageTest, ShowsTempoSyncAndFreezeInExamplesTheRendererTakes)
{
    const RenderCommandLine commandLine ("morvetta-render");
    const auto page = renderManPage (commandLine, "1.2.3");
    // If the section's opening is not found this is empty, and the line count below fails.
    const auto examples = page.fromFirstOccurrenceOf (".SH EXAMPLES\n.nf\n", false, false).upToFirstOccurrenceOf ("\n.fi\n", false, false);

    juce::StringArray lines;
    // The parser knows plain hyphens only, so the page's escaped ones are turned back first.
    lines.addLines (examples.replace ("\\-", "-"));
    EXPECT_GE (lines.size(), 5);
    for (const auto* wanted : { "--set fixSync=1/8D --bpm 96", "--set freeze=On" })
        EXPECT_TRUE (examples.contains (troffEscaped (wanted))) << wanted;

    for (const auto& line : lines)
    {
        ASSERT_TRUE (line.startsWith ("morvetta-render")) << line;
        RenderSettings settings;
        const auto parsed = commandLine.parse (juce::StringArray::fromTokens (line.fromFirstOccurrenceOf ("morvetta-render ", false, false), " ", ""), settings);
        EXPECT_TRUE (parsed.wasOk()) << line << ": " << parsed.getErrorMessage();
    }
    EXPECT_TRUE (page.contains ("Fix Sync")) << page;
}

TEST (RenderManPageTest, EscapesWhatTroffWouldRead)
{
    // A backslash would start a troff escape, and a dot or apostrophe at the start of a line would
    // make it a request. The fourth row shows that this holds after a newline too, not just at the
    // start of the text.
    const struct
    {
        const char* text;
        const char* escaped;
    } table[] = {
        { "--set mix=50", "\\-\\-set mix=50" },
        { "C:\\path", "C:\\epath" },
        { ".wav files", "\\&.wav files" },
        { "one\n'quoted", "one\n\\&'quoted" },
        { "plain text", "plain text" },
    };

    for (const auto& row : table)
        EXPECT_EQ (troffEscaped (row.text), juce::String (row.escaped)) << row.text;
}

TEST (RenderManPageTest, UsageShowsTheNameTheRendererRunsUnder)
{
    EXPECT_TRUE (RenderCommandLine ("morvetta-render").usage().startsWith ("usage: morvetta-render "));
    EXPECT_TRUE (RenderCommandLine().usage().startsWith ("usage: MorvettaRender "));
}

} // namespace
} // namespace morvetta::render
