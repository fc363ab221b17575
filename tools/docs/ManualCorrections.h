#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace morvetta::docs
{

// What the manual notes under a help text that was once wrong: what the text said before
// and what the plug-in does. A note whose text no help text has any more, word for word,
// fails the check, so that none silently stops applying.
class ManualCorrections
{
public:
    struct Correction
    {
        const char* parameterId;
        // Word for word as the help text now has it.
        const char* text;
        const char* note;
    };

    // The manual's own notes.
    static const std::vector<Correction>& standard();

    explicit ManualCorrections (std::vector<Correction> table = standard());

    // A help text of a parameter's control as the manual gives it: the text, then the
    // notes of what was corrected in it.
    juce::String correct (const juce::String& parameterId, const juce::String& helpText);

    // Fails, naming them, when notes met no help text since construction.
    juce::Result check() const;

private:
    std::vector<Correction> corrections;
    std::vector<bool> applied;
};

} // namespace morvetta::docs
