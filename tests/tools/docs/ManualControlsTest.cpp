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
    const juce::String text = manualControls (editor.getMainPanel());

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
        if (juce::String (row.id) == "algorithm")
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
