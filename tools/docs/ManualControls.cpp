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

// A choice's names as a sentence lists them: "Off or On", "A, B or C".
juce::String choiceList (const ParameterRow& row)
{
    auto names = choiceNames (row);
    const auto last = names[names.size() - 1];
    names.remove (names.size() - 1);
    return names.isEmpty() ? last : names.joinIntoString (", ") + " or " + last;
}

juce::String valuesText (const juce::AudioProcessorParameter& parameter, const ParameterRow& row)
{
    if (row.kind == ParameterKind::choice)
        return choiceList (row);

    const auto range = parameter.getText (0.0f, 0) + " to " + parameter.getText (1.0f, 0);
    return row.kind == ParameterKind::integer ? range + " in whole steps" : range;
}

juce::String heading (int level, const juce::String& title)
{
    return juce::String::repeatedString ("#", level) + " " + title + "\n\n";
}

// Where a component sits on the panel, whichever component holds it.
juce::Point<int> centreOnPanel (MainUI& panel, const juce::Component& component)
{
    return panel.getLocalArea (&component, component.getLocalBounds()).getCentre();
}

std::vector<juce::GroupComponent*> knobGroups (MainUI& panel)
{
    std::vector<juce::GroupComponent*> groups;
    for (auto* child : panel.getChildren())
        if (auto* group = dynamic_cast<juce::GroupComponent*> (child))
            // A box of buttons is a parameter's own control, not a box of knobs.
            if (group != &panel.getHelpGroup() && group != &panel.getPresetBar() && dynamic_cast<ParameterButtonGroup*> (group) == nullptr)
                groups.push_back (group);
    return groups;
}

void collectDescendants (juce::Component& parent, std::vector<juce::Component*>& found)
{
    for (auto* child : parent.getChildren())
    {
        found.push_back (child);
        collectDescendants (*child, found);
    }
}

// A parameter's controls on the panel, whatever their kind: its knob; the buttons of its
// radio group, one for each choice, in choice order; and any component whose component ID
// is the parameter's ID, or whose name is its ID or host name, such as a lamp.
struct Controls
{
    const ParameterRow& row;
    LabledParameterSlider* knob = nullptr;
    std::vector<juce::Button*> choiceButtons;
    std::vector<juce::Component*> others;

    juce::Component* first() const
    {
        if (knob != nullptr)
            return knob;
        if (! others.empty())
            return others.front();
        return choiceButtons.empty() ? nullptr : choiceButtons.front();
    }
};

Controls controlsOf (MainUI& panel, const ParameterRow& row)
{
    Controls controls { row, panel.findKnob (row.id), {}, {} };

    std::vector<juce::Component*> descendants;
    collectDescendants (panel, descendants);
    const auto radioGroup = ParameterButtonGroup::radioGroupFor (row.id);
    std::vector<juce::Component*> named;
    for (auto* component : descendants)
    {
        if (component == controls.knob)
            continue;
        if (auto* button = dynamic_cast<juce::Button*> (component); button != nullptr && row.kind == ParameterKind::choice && button->getRadioGroupId() == radioGroup)
            controls.choiceButtons.push_back (button);
        else if (component->getComponentID() == row.id)
            controls.others.push_back (component);
        else if (component->getName() == row.id || component->getName() == row.name)
            named.push_back (component);
    }
    // A control marked by the parameter's ID comes before one that only bears its name.
    controls.others.insert (controls.others.end(), named.begin(), named.end());
    return controls;
}

// The innermost knob group box a control lies in (the lamps' box, not the taps' box around
// it); nullptr when it has a box of its own (as the algorithm's buttons have), lies in
// none, or there is no control.
juce::GroupComponent* groupOf (MainUI& panel, const Controls& controls)
{
    auto* control = controls.first();
    if (control == nullptr)
        return nullptr;

    for (auto* box = control; box != nullptr && box != &panel; box = box->getParentComponent())
        if (dynamic_cast<juce::GroupComponent*> (box) != nullptr)
            return nullptr;

    juce::GroupComponent* innermost = nullptr;
    for (auto* group : knobGroups (panel))
        if (group->getBounds().contains (centreOnPanel (panel, *control)))
            if (innermost == nullptr || innermost->getBounds().contains (group->getBounds()))
                innermost = group;
    return innermost;
}

// The knob group boxes in panel order, each box that lies inside another right after it.
std::vector<juce::GroupComponent*> groupsInReadingOrder (MainUI& panel)
{
    const auto all = knobGroups (panel);
    const auto inside = [] (const juce::GroupComponent* inner, const juce::GroupComponent* outer)
    { return inner != outer && outer->getBounds().contains (inner->getBounds()); };

    std::vector<juce::GroupComponent*> ordered;
    for (auto* outer : all)
    {
        if (std::any_of (all.begin(), all.end(), [&] (auto* other)
                         { return inside (outer, other); }))
            continue;
        ordered.push_back (outer);
        for (auto* inner : all)
            if (inside (inner, outer))
                ordered.push_back (inner);
    }
    return ordered;
}

juce::String section (MainUI& panel, const juce::AudioProcessor& processor, const Controls& controls, int level, ManualCorrections& corrections)
{
    const auto& row = controls.row;
    const auto helpOf = [&] (const juce::Component* control)
    { return paragraphs (corrections.correct (row.id, panel.getHelpText (control))); };
    const auto& parameter = *findParameter (processor, row.id);
    juce::String text;
    text << heading (level, row.name)
         << "`" << row.id << "`: " << valuesText (parameter, row) << ", default "
         << parameter.getText (parameter.getDefaultValue(), 0) << "."
         << (! controls.choiceButtons.empty() && static_cast<int> (controls.choiceButtons.size()) == choiceNames (row).size() ? " Each has a button of its own." : "")
         << "\n\n";

    if (controls.knob != nullptr)
        text << helpOf (controls.knob) << "\n";
    for (auto* other : controls.others)
        if (const auto help = panel.getHelpText (other); help.isNotEmpty())
            text << helpOf (other) << "\n";

    const auto names = choiceNames (row);
    for (size_t i = 0; i < controls.choiceButtons.size() && static_cast<int> (i) < names.size(); ++i)
        if (const auto help = panel.getHelpText (controls.choiceButtons[i]); help.isNotEmpty())
            text << heading (level + 1, names[static_cast<int> (i)]) << helpOf (controls.choiceButtons[i]) << "\n";
    return text;
}
} // namespace

juce::String manualControls (MainUI& panel, const juce::AudioProcessor& processor, ManualCorrections& corrections)
{
    panel.setSize (MainUI::width, MainUI::height);

    std::vector<Controls> all;
    for (const auto& row : parameterTable)
        all.push_back (controlsOf (panel, row));

    // Parameters whose controls lie in no knob group box (the algorithm's buttons, say)
    // come first, each a section of its own, in host order.
    juce::String text;
    for (const auto& controls : all)
        if (groupOf (panel, controls) == nullptr)
            text << section (panel, processor, controls, 3, corrections);

    for (auto* group : groupsInReadingOrder (panel))
    {
        std::vector<const Controls*> inGroup;
        for (const auto& controls : all)
            if (groupOf (panel, controls) == group)
                inGroup.push_back (&controls);
        if (inGroup.empty())
            continue;

        // From left to right, as the panel shows them.
        std::stable_sort (inGroup.begin(), inGroup.end(), [&] (auto* a, auto* b)
                          { return centreOnPanel (panel, *a->first()).x < centreOnPanel (panel, *b->first()).x; });

        text << heading (3, group->getText());
        for (const auto* controls : inGroup)
            text << section (panel, processor, *controls, 4, corrections);
    }
    return text.trimEnd() + "\n";
}

juce::String manualRendererOptions (const render::RenderCommandLine& commandLine)
{
    juce::String text = "| option | what it does |\n|---|---|\n";
    for (const auto& option : commandLine.getOptions())
        if (option.audience == render::RenderCommandLine::Audience::everyone)
            text << "| `" << (option.name + " " + option.valueName).trimEnd() << "` | " << option.help.replace ("|", "\\|") << " |\n";
    return text;
}

} // namespace morvetta::docs
