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
    MorvettaAudioProcessor processor;
    MorvettaAudioProcessorEditor editor { processor };
    const juce::String text = manualControls (editor.getMainPanel(), processor);

    // The text from a heading up to the next heading of the same or a higher level.
    juce::String section (const juce::String& heading) const
    {
        const auto start = text.indexOf (heading + "\n");
        const auto level = heading.upToFirstOccurrenceOf (" ", true, false);
        const auto next = text.indexOf (start + heading.length(), "\n" + level);
        return start < 0 ? juce::String() : text.substring (start, next < 0 ? text.length() : next);
    }
};

TEST_F (ManualControlsTest, DescribesEveryKnobWithItsRangeDefaultAndHelp)
{
    for (const auto& row : parameterTable)
    {
        if (row.kind == ParameterKind::choice)
            continue;
        const auto knobSection = section (juce::String ("#### ") + row.name);
        const auto* knob = editor.getMainPanel().findKnob (row.id);
        ASSERT_NE (knob, nullptr) << row.id;
        EXPECT_TRUE (knobSection.contains (juce::String ("`") + row.id + "`: ")) << row.id;
        const auto firstHelpLine = editor.getMainPanel().getHelpText (knob).upToFirstOccurrenceOf ("\n", false, false).trim();
        EXPECT_TRUE (knobSection.contains (firstHelpLine)) << row.id;
    }

    EXPECT_TRUE (section ("#### Grain Rate").contains ("`morphRate`: 1 to 5 in whole steps, default 3."));
    EXPECT_TRUE (section ("#### Density").contains ("`density`: 0.50 to 2.00, default 1.40."));
    EXPECT_TRUE (section ("#### Peak Limit dB").contains ("`peakLimit`: -48.00 to 0.00, default -0.20."));
}

TEST_F (ManualControlsTest, PutsEachKnobUnderItsGroupBoxFromLeftToRight)
{
    const auto limiter = section ("### Sidechain Limiter");
    EXPECT_LT (limiter.indexOf ("#### Threshold dB"), limiter.indexOf ("#### Release ms"));
    EXPECT_GE (limiter.indexOf ("#### Threshold dB"), 0);
    EXPECT_TRUE (section ("### Out").contains ("#### Wet/Dry"));
    const auto eq = section ("### FB Peak EQ");
    EXPECT_LT (eq.indexOf ("#### Freq (Hz)"), eq.indexOf ("#### Width"));
    EXPECT_LT (eq.indexOf ("#### Width"), eq.indexOf ("#### Cut"));
    EXPECT_FALSE (section ("### Feedback").contains ("#### Wet/Dry"));
}

TEST_F (ManualControlsTest, DescribesTheFiveAlgorithmsWithTheirButtonsHelp)
{
    const auto algorithms = section ("### Algorithm");
    auto& buttons = editor.getMainPanel().getAlgorithmButtons();
    ASSERT_EQ (buttons.getNumButtons(), algorithmNames().size());
    for (int i = 0; i < buttons.getNumButtons(); ++i)
    {
        const auto help = editor.getMainPanel().getHelpText (buttons.getButton (i)).upToFirstOccurrenceOf ("\n", false, false).trim();
        EXPECT_TRUE (section ("#### " + algorithmNames()[i]).contains (help)) << i;
        EXPECT_TRUE (algorithms.contains ("#### " + algorithmNames()[i])) << i;
    }
}

// The section of a parameter at whichever level it stands.
juce::String sectionOf (const ManualControlsTest& test, const juce::String& name)
{
    const auto inGroup = test.section ("#### " + name);
    return inGroup.isNotEmpty() ? inGroup : test.section ("### " + name);
}

TEST_F (ManualControlsTest, EveryChoiceListsItsNamesAndItsDefault)
{
    for (const auto& row : parameterTable)
    {
        if (row.kind == ParameterKind::choice)
        {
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
    freezeButtons.setComponentID (ids::freeze);
    juce::ToggleButton lamp;
    lamp.setComponentID (ids::fixSync);
    for (auto* control : std::initializer_list<juce::Component*> { &freezeButtons, &lamp })
        panel.addAndMakeVisible (control);
    // Both in the Out box: the buttons' box over the Wet/Dry knob, the lamp right of it.
    freezeButtons.setBounds (wetDry->getBounds());
    lamp.setBounds (wetDry->getBounds().withWidth (4).translated (wetDry->getWidth() - 2, 0));

    const auto moved = manualControls (panel, processor);
    panel.removeChildComponent (&freezeButtons);
    panel.removeChildComponent (&lamp);

    const auto out = moved.fromFirstOccurrenceOf ("### Out\n", false, false).upToFirstOccurrenceOf ("\n### ", false, false);
    EXPECT_GE (out.indexOf ("#### Wet/Dry\n"), 0) << out;
    EXPECT_LT (out.indexOf ("#### Wet/Dry\n"), out.indexOf ("#### Fix Sync\n")) << out;
    EXPECT_TRUE (out.contains ("`fixSync`: Off, 1/32")) << out;
    EXPECT_FALSE (moved.contains ("\n### Fix Sync\n")) << moved;

    EXPECT_FALSE (out.contains ("Freeze")) << out;
    EXPECT_TRUE (moved.contains ("\n### Freeze\n")) << moved;
    EXPECT_LT (moved.indexOf ("\n### Freeze\n"), moved.indexOf ("### Echos / Taps\n"));
}

TEST (ManualRendererOptionsTest, ListsEveryOption)
{
    const render::RenderCommandLine commandLine ("morvetta-render");
    const auto table = manualRendererOptions (commandLine);
    for (const auto& option : commandLine.getOptions())
        EXPECT_TRUE (table.contains ("| `" + (option.name + " " + option.valueName).trimEnd() + "` | " + option.help)) << option.name;
}

TEST (GeneratedSectionsTest, ReplacesOnlyBetweenItsMarkers)
{
    juce::String document = "intro\n<!-- generated: a -->\nold\n<!-- end of generated: a -->\nmiddle\n"
                            "<!-- generated: b -->\n<!-- end of generated: b -->\n";
    ASSERT_TRUE (replaceGeneratedSection (document, "a", "new a\n").wasOk());
    ASSERT_TRUE (replaceGeneratedSection (document, "b", "new b").wasOk());
    EXPECT_EQ (document, "intro\n<!-- generated: a -->\n\nnew a\n\n<!-- end of generated: a -->\nmiddle\n"
                         "<!-- generated: b -->\n\nnew b\n\n<!-- end of generated: b -->\n");

    const auto again = document;
    ASSERT_TRUE (replaceGeneratedSection (document, "a", "new a").wasOk());
    EXPECT_EQ (document, again);

    EXPECT_TRUE (replaceGeneratedSection (document, "c", "x").failed());
    juce::String unterminated = "<!-- generated: a -->\nold\n";
    EXPECT_TRUE (replaceGeneratedSection (unterminated, "a", "x").failed());
    EXPECT_EQ (unterminated, "<!-- generated: a -->\nold\n");
}

} // namespace
} // namespace morvetta::docs
