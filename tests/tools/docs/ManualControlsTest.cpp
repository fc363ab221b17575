/*
 * Checks the manual's generated text against the things it is made from: the live editor, the
 * processor and the parameter table. The fixture has manualControls write the text once per test;
 * the tests then cut sections out of it by heading and search them, or write a second text after
 * changing the panel or the corrections. Headings carry the structure: "### " stands for a group
 * box or a choice with buttons of its own, "#### " for a control within one. Two tests without the
 * fixture cover the table of renderer options and the replacement of marked sections in a
 * document.
 */
#include "docs/ManualControls.h"
#include "docs/GeneratedSections.h"
#include "editor/MorvettaAudioProcessorEditor.h"
#include "rules/ParameterTable.h"

#include <gtest/gtest.h>

namespace morvetta::docs
{
namespace
{

struct ManualControlsTest : public ::testing::Test
{
    // The order of these members matters, since they are initialised from top to bottom: the
    // editor is built on the processor, and the text is written from both together with the
    // corrections.
    MorvettaAudioProcessor processor;
    MorvettaAudioProcessorEditor editor { processor };
    ManualCorrections corrections;
    // Written while the fixture is constructed, so controls that a test adds to the panel later do
    // not show here; such a test calls manualControls again.
    const juce::String text = manualControls (editor.getMainPanel(), processor, corrections);

    // The text from a heading up to the next heading of the same or a higher level.
    juce::String section (const juce::String& heading) const
    {
        // The newline makes the heading match to its end, so that "#### Freq" would not find "####
        // Freq (Hz)".
        const auto start = text.indexOf (heading + "\n");
        // Keeps the space after the marks: "### " then does not match a "#### " heading, and the
        // section of a group box includes the controls inside it.
        const auto level = heading.upToFirstOccurrenceOf (" ", true, false);
        // The search starts at the newline that ends the heading itself, so a heading on the very
        // next line is found too.
        const auto next = text.indexOf (start + heading.length(), "\n" + level);
        // A heading that is missing gives an empty string, which makes the searches for its
        // contents fail; the last section runs to the end of the text.
        return start < 0 ? juce::String() : text.substring (start, next < 0 ? text.length() : next);
    }
};

TEST_F (ManualControlsTest, DescribesEveryKnobWithItsRangeDefaultAndHelp)
{
    for (const auto& row : parameterTable)
    {
        // Choices have no range to describe; EveryChoiceListsItsNamesAndItsDefault looks at them.
        if (row.kind == ParameterKind::choice)
            continue;
        const auto knobSection = section (juce::String ("#### ") + row.name);
        const auto* knob = editor.getMainPanel().findKnob (row.id);
        // Ends the test here, because the help text below is asked for through this pointer.
        ASSERT_NE (knob, nullptr) << row.id;
        EXPECT_TRUE (knobSection.contains (juce::String ("`") + row.id + "`: ")) << row.id;
        // Only the first line is compared, so the way the manual lays out any further lines is
        // left open.
        const auto firstHelpLine = editor.getMainPanel().getHelpText (knob).upToFirstOccurrenceOf ("\n", false, false).trim();
        EXPECT_TRUE (knobSection.contains (firstHelpLine)) << row.id;
    }

    // These rows pin the number formats: a knob with whole steps shows no decimals, the others
    // show two. The first also shows that the heading is the parameter's name, while the ID
    // follows in backquotes.
    EXPECT_TRUE (section ("#### Grain Rate").contains ("`morphRate`: 1 to 5 in whole steps, default 3."));
    EXPECT_TRUE (section ("#### Density").contains ("`density`: 0.50 to 2.00, default 1.40."));
    EXPECT_TRUE (section ("#### Peak Limit dB").contains ("`peakLimit`: -48.00 to 0.00, default -0.20."));
}

TEST_F (ManualControlsTest, PutsEachKnobUnderItsGroupBoxFromLeftToRight)
{
    const auto limiter = section ("### Sidechain Limiter");
    EXPECT_LT (limiter.indexOf ("#### Threshold dB"), limiter.indexOf ("#### Release ms"));
    // indexOf gives -1 for a heading that is missing, and -1 would pass the comparison above, so
    // presence is tested apart from order.
    EXPECT_GE (limiter.indexOf ("#### Threshold dB"), 0);
    EXPECT_TRUE (section ("### Out").contains ("#### Wet/Dry"));
    const auto eq = section ("### FB Peak EQ");
    EXPECT_LT (eq.indexOf ("#### Freq (Hz)"), eq.indexOf ("#### Width"));
    EXPECT_LT (eq.indexOf ("#### Width"), eq.indexOf ("#### Cut"));
    // Wet/Dry belongs to one box only: found under Out above, it must not turn up under Feedback
    // as well.
    EXPECT_FALSE (section ("### Feedback").contains ("#### Wet/Dry"));
}

TEST_F (ManualControlsTest, DescribesTheFiveAlgorithmsWithTheirButtonsHelp)
{
    const auto algorithms = section ("### Algorithm");
    auto& buttons = editor.getMainPanel().getAlgorithmButtons();
    // The loop uses one index for both the buttons and the names, so the counts must agree before
    // it starts.
    ASSERT_EQ (buttons.getNumButtons(), algorithmNames().size());
    for (int i = 0; i < buttons.getNumButtons(); ++i)
    {
        const auto help = editor.getMainPanel().getHelpText (buttons.getButton (i)).upToFirstOccurrenceOf ("\n", false, false).trim();
        EXPECT_TRUE (section ("#### " + algorithmNames()[i]).contains (help)) << i;
        // The section found above could stand anywhere in the text; this requires its heading to
        // lie inside the Algorithm section.
        EXPECT_TRUE (algorithms.contains ("#### " + algorithmNames()[i])) << i;
    }
}

// The section of a parameter at whichever level it stands.
juce::String sectionOf (const ManualControlsTest& test, const juce::String& name)
{
    // The deeper level has to be tried first: "### Fix Sync" also occurs inside "#### Fix Sync",
    // and a match there would run on to the next "### " heading instead of the next control.
    const auto inGroup = test.section ("#### " + name);
    return inGroup.isNotEmpty() ? inGroup : test.section ("### " + name);
}

TEST_F (ManualControlsTest, EveryChoiceListsItsNamesAndItsDefault)
{
    for (const auto& row : parameterTable)
    {
        if (row.kind == ParameterKind::choice)
        {
            // Asks of each choice only that its ID line is there; the table below pins the whole
            // wording for three of them.
            EXPECT_TRUE (text.contains ("`" + juce::String (row.id) + "`: ")) << row.id;
        }
    }

    const struct
    {
        const char* name;
        const char* values;
    } table[] = {
        { "Algorithm", "`algorithm`: Clean Rand, Smooth Rand, Marching Rand, Flangoid or Phasoid, default Clean Rand. Each has a button of its own." },
        { "Fix Sync", "`fixSync`: Off, 1/32, 1/16T, 1/16, 1/16D, 1/8T, 1/8, 1/8D, 1/4T, 1/4, 1/4D, 1/2T or 1/2, default Off." },
        { "Freeze", "`freeze`: Off or On, default Off." },
    };
    for (const auto& row : table)
        EXPECT_TRUE (sectionOf (*this, row.name).contains (row.values)) << row.name << ":\n"
                                                                        << sectionOf (*this, row.name);
}

// A choice shown by a lamp among the knobs stands in the group box the lamp lies in, left
// to right among the knobs there; one with a box of buttons of its own, as the algorithm
// has, is a section of its own.
TEST_F (ManualControlsTest, PutsAChoiceUnderTheGroupBoxItsControlLiesIn)
{
    auto& panel = editor.getMainPanel();
    const auto* wetDry = panel.findKnob (ids::mix);
    ASSERT_NE (wetDry, nullptr);

    // Marked by the parameter's ID, they come before whatever control the panel has for it.
    ParameterButtonGroup freezeButtons (processor.getParameterSet().freeze);
    // The component ID is what ties a control to its parameter here, as neither of the two is a
    // control the editor made.
    freezeButtons.setComponentID (ids::freeze);
    juce::ToggleButton lamp;
    lamp.setComponentID (ids::fixSync);
    for (auto* control : std::initializer_list<juce::Component*> { &freezeButtons, &lamp })
        panel.addAndMakeVisible (control);
    // Both in the Out box: the buttons' box over the Wet/Dry knob, the lamp right of it.
    freezeButtons.setBounds (wetDry->getBounds());
    // A strip 4 pixels wide across the knob's right edge: for a knob from 100 to 160 it covers 158
    // to 162. It starts to the right of the knob's left edge, so its section has to follow
    // Wet/Dry.
    lamp.setBounds (wetDry->getBounds().withWidth (4).translated (wetDry->getWidth() - 2, 0));

    // A set of its own, so that writing this second text leaves the fixture's corrections alone.
    ManualCorrections movedCorrections;
    const auto moved = manualControls (panel, processor, movedCorrections);
    // The text is written by now, and the panel does not own these two locals, so they are taken
    // out again before the checks.
    panel.removeChildComponent (&freezeButtons);
    panel.removeChildComponent (&lamp);

    const auto out = moved.fromFirstOccurrenceOf ("### Out\n", false, false).upToFirstOccurrenceOf ("\n### ", false, false);
    EXPECT_GE (out.indexOf ("#### Wet/Dry\n"), 0) << out;
    EXPECT_LT (out.indexOf ("#### Wet/Dry\n"), out.indexOf ("#### Fix Sync\n")) << out;
    EXPECT_TRUE (out.contains ("`fixSync`: Off, 1/32")) << out;
    // The newline in front is needed: without it the search would also hit the tail of "#### Fix
    // Sync", which is expected to be there.
    EXPECT_FALSE (moved.contains ("\n### Fix Sync\n")) << moved;

    // The button group lies right over the Wet/Dry knob, yet it must not count as one of the box's
    // controls.
    EXPECT_FALSE (out.contains ("Freeze")) << out;
    EXPECT_TRUE (moved.contains ("\n### Freeze\n")) << moved;
    EXPECT_LT (moved.indexOf ("\n### Freeze\n"), moved.indexOf ("### Echos / Taps\n"));
}

// The lamps stand in the Time box inside the taps' box: under its own heading right after
// the taps' knobs, and no box without controls gets a heading.
TEST_F (ManualControlsTest, PutsTheLampsUnderTheInnermostBoxRightAfterTheBoxAroundIt)
{
    const auto time = section ("### Time");
    EXPECT_LT (time.indexOf ("#### Fix Sync\n"), time.indexOf ("#### Freeze\n")) << time;
    EXPECT_GE (time.indexOf ("#### Fix Sync\n"), 0) << time;
    EXPECT_FALSE (section ("### Echos / Taps").contains ("#### Freeze")) << text;
    EXPECT_LT (text.indexOf ("### Echos / Taps\n"), text.indexOf ("### Time\n"));
    EXPECT_LT (text.indexOf ("### Time\n"), text.indexOf ("### Feedback\n"));

    // With the empty lines gone, a heading without any content stands directly before the next
    // "### " heading, or is the last line, and the loop looks for both.
    juce::StringArray lines;
    lines.addLines (text);
    lines.removeEmptyStrings();
    for (int i = 0; i < lines.size(); ++i)
    {
        if (lines[i].startsWith ("### "))
        {
            EXPECT_LT (i + 1, lines.size()) << lines[i];
            EXPECT_FALSE (lines[i + 1].startsWith ("### ")) << lines[i];
        }
    }
}

// Each note of a correction follows the help text it is about, which the editor shows
// word for word; what the texts claimed before is gone from both.
TEST_F (ManualControlsTest, TheManualNotesEachCorrectionAfterTheHelpTextTheEditorShows)
{
    // The fixture has already written its text with these corrections, so the check can tell
    // whether each of them found its place.
    EXPECT_TRUE (corrections.check().wasOk()) << corrections.check().getErrorMessage();
    // With an empty list the loop below would pass without testing anything.
    ASSERT_FALSE (ManualCorrections::standard().empty());

    auto& panel = editor.getMainPanel();
    for (const auto& c : ManualCorrections::standard())
    {
        EXPECT_TRUE (text.contains (c.note)) << c.note;
        EXPECT_LT (text.indexOf (c.text), text.indexOf (c.note)) << c.note;

        // Gathers what the editor shows for this parameter, from its knob if it has one and from
        // the buttons if it is the algorithm.
        juce::String editorTexts;
        if (const auto* knob = panel.findKnob (c.parameterId))
            editorTexts << panel.getHelpText (knob);
        auto& buttons = panel.getAlgorithmButtons();
        // The test on the ID sits in the loop condition, so for any other parameter the loop ends
        // before its first round. Making a String of the ID compares the characters rather than
        // pointers.
        for (int i = 0; juce::String (c.parameterId) == ids::algorithm && i < buttons.getNumButtons(); ++i)
            editorTexts << panel.getHelpText (buttons.getButton (i));
        EXPECT_TRUE (editorTexts.contains (c.text)) << c.parameterId;
    }

    // Wording that the corrections replaced; a single hit anywhere in the manual means an old
    // claim has come back.
    for (const auto* claim : { "A 6dB per octave", "only has an effect if the feedback is set > 0", "(1-20ms)", "Evolving random ." })
        EXPECT_FALSE (text.contains (claim)) << claim;
    EXPECT_TRUE (section ("#### Low Cut Hz").contains ("A 12dB per octave filter"));
    EXPECT_TRUE (section ("#### High Cut Hz").contains ("A 12dB per octave filter"));
    EXPECT_TRUE (section ("#### X-Talk %").contains ("Feedback / 10 - (Density - 1) / 4"));
}

// A note whose text its parameter's help no longer has, word for word, fails the check and
// adds nothing; the text of one parameter never brings a note to another's.
TEST_F (ManualControlsTest, ACorrectionThatMatchesNoHelpTextFailsTheCheck)
{
    const auto& lowCut = ManualCorrections::standard().front();
    // The first case is the correction as it stands. The second has the right parameter but words
    // its help does not hold, the third has the right words under another parameter.
    const struct
    {
        ManualCorrections::Correction correction;
        bool matches;
    } cases[] {
        { lowCut, true },
        { { lowCut.parameterId, "A 6dB per octave filter", "changed" }, false },
        { { ids::mix, lowCut.text, "changed" }, false },
    };

    for (const auto& c : cases)
    {
        // Holds a single correction, so the outcome of the check speaks for this case alone.
        ManualCorrections one ({ c.correction });
        const auto written = manualControls (editor.getMainPanel(), processor, one);
        EXPECT_EQ (one.check().wasOk(), c.matches) << c.correction.text;
        // False in each of the three cases: the first has another note, and the notes of the other
        // two must not be written.
        EXPECT_EQ (written.contains ("changed"), false);
        EXPECT_EQ (written.contains (lowCut.note), c.matches);
        if (! c.matches)
        {
            // The error quotes the text that was not found, which tells a maintainer the entry to
            // mend.
            EXPECT_TRUE (one.check().getErrorMessage().contains (c.correction.text));
        }
    }
}

TEST (ManualRendererOptionsTest, ListsEveryOptionButTheDevelopers)
{
    using Audience = render::RenderCommandLine::Audience;
    const render::RenderCommandLine commandLine ("morvetta-render");
    const auto table = manualRendererOptions (commandLine);
    juce::StringArray developers;
    for (const auto& option : commandLine.getOptions())
    {
        const auto forEveryone = option.audience == Audience::everyone;
        // For an option that takes no value the name is followed by a lone space, which trimEnd
        // removes so that the closing backquote follows the name directly.
        EXPECT_EQ (table.contains ("| `" + (option.name + " " + option.valueName).trimEnd() + "` | " + option.help), forEveryone) << option.name;
        // Left open after the name, this search also finds a developers' option that is listed
        // with a different value or help.
        EXPECT_EQ (table.contains ("| `" + option.name), forEveryone) << option.name;
        if (! forEveryone)
            developers.add (option.name);
    }
    // Pins which options are kept for developers, so moving one to or from that audience has to be
    // done here too.
    EXPECT_EQ (developers, juce::StringArray ({ "--path", "--without" }));
}

TEST (GeneratedSectionsTest, ReplacesOnlyBetweenItsMarkers)
{
    juce::String document = "intro\n<!-- generated: a -->\nold\n<!-- end of generated: a -->\nmiddle\n"
                            "<!-- generated: b -->\n<!-- end of generated: b -->\n";
    // One replacement ends with a newline and the other does not; both must come out with one
    // blank line on each side.
    ASSERT_TRUE (replaceGeneratedSection (document, "a", "new a\n").wasOk());
    ASSERT_TRUE (replaceGeneratedSection (document, "b", "new b").wasOk());
    EXPECT_EQ (document, "intro\n<!-- generated: a -->\n\nnew a\n\n<!-- end of generated: a -->\nmiddle\n"
                         "<!-- generated: b -->\n\nnew b\n\n<!-- end of generated: b -->\n");

    // Writing the same content again must change nothing, although the section now holds the blank
    // lines of the first run. Otherwise each run would alter the document.
    const auto again = document;
    ASSERT_TRUE (replaceGeneratedSection (document, "a", "new a").wasOk());
    EXPECT_EQ (document, again);

    EXPECT_TRUE (replaceGeneratedSection (document, "c", "x").failed());
    // Without an end marker there is no telling where the section stops, so the call fails and
    // leaves the document as it was.
    juce::String unterminated = "<!-- generated: a -->\nold\n";
    EXPECT_TRUE (replaceGeneratedSection (unterminated, "a", "x").failed());
    EXPECT_EQ (unterminated, "<!-- generated: a -->\nold\n");
}

} // namespace
} // namespace morvetta::docs
