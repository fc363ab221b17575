#include "docs/ManualControls.h"

#include "rules/ParameterTable.h"

#include <algorithm>

namespace morvetta::docs
{

namespace
{
// A help text as Markdown paragraphs: its lines, trimmed, each a paragraph of its own.
juce::String paragraphs (const juce::String& text)
{
    juce::StringArray lines;
    lines.addLines (text);
    lines.trim();
    lines.removeEmptyStrings();
    return lines.joinIntoString ("\n\n") + "\n";
}

juce::String rangeText (const juce::AudioProcessorParameter& parameter, ParameterKind kind)
{
    const auto range = parameter.getText (0.0f, 0) + " to " + parameter.getText (1.0f, 0);
    return kind == ParameterKind::integer ? range + " in whole steps" : range;
}

const auto& rowFor (const juce::String& parameterId)
{
    return *std::find_if (parameterTable.begin(), parameterTable.end(), [&] (const auto& row)
                          { return parameterId == row.id; });
}

std::vector<juce::GroupComponent*> knobGroups (MainUI& panel)
{
    std::vector<juce::GroupComponent*> groups;
    for (auto* child : panel.getChildren())
        if (auto* group = dynamic_cast<juce::GroupComponent*> (child))
            if (group != &panel.getHelpGroup() && group != &panel.getPresetBar() && group != &panel.getAlgorithmButtons())
                groups.push_back (group);
    return groups;
}

// The knobs inside a group box, as the panel shows them from left to right.
std::vector<LabledParameterSlider*> knobsIn (MainUI& panel, const juce::GroupComponent& group)
{
    std::vector<LabledParameterSlider*> knobs;
    for (const auto& row : parameterTable)
        if (auto* knob = panel.findKnob (row.id); knob != nullptr && group.getBounds().contains (knob->getBounds().getCentre()))
            knobs.push_back (knob);

    std::sort (knobs.begin(), knobs.end(), [] (auto* a, auto* b)
               { return a->getX() < b->getX(); });
    return knobs;
}

juce::String knobSection (MainUI& panel, LabledParameterSlider& knob)
{
    const auto& parameter = knob.getParameter();
    const auto& row = rowFor (parameter.getParameterID());
    juce::String text;
    text << "#### " << row.name << "\n\n"
         << "`" << row.id << "`: " << rangeText (parameter, row.kind) << ", default "
         << parameter.getText (parameter.getDefaultValue(), 0) << ".\n\n"
         << paragraphs (panel.getHelpText (&knob)) << "\n";
    return text;
}

juce::String algorithmSection (MainUI& panel)
{
    auto& buttons = panel.getAlgorithmButtons();
    const auto& row = rowFor (parameterTable.front().id);
    juce::String text;
    text << "### " << row.name << "\n\n"
         << "`" << row.id << "`: one of five, default " << algorithmNames()[juce::roundToInt (row.defaultValue)]
         << ". The buttons at the left of the panel choose where each new grain reads the delay line.\n\n";

    for (int i = 0; i < buttons.getNumButtons(); ++i)
        text << "#### " << algorithmNames()[i] << "\n\n"
             << paragraphs (panel.getHelpText (buttons.getButton (i))) << "\n";
    return text;
}
} // namespace

juce::String manualControls (MainUI& panel)
{
    panel.setSize (MainUI::width, MainUI::height);
    auto text = algorithmSection (panel);

    for (auto* group : knobGroups (panel))
    {
        text << "### " << group->getText() << "\n\n";
        for (auto* knob : knobsIn (panel, *group))
            text << knobSection (panel, *knob);
    }
    return text.trimEnd() + "\n";
}

juce::String manualRendererOptions (const render::RenderCommandLine& commandLine)
{
    juce::String text = "| option | what it does |\n|---|---|\n";
    for (const auto& option : commandLine.getOptions())
        text << "| `" << (option.name + " " + option.valueName).trimEnd() << "` | " << option.help.replace ("|", "\\|") << " |\n";
    return text;
}

} // namespace morvetta::docs
