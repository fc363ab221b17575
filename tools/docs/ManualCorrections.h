#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace morvetta::docs
{

// What the manual says instead of a help text's claim that the plug-in does not bear out.
// The editor keeps its texts; the manual tells what the code does. A correction whose
// claim no help text makes any more fails the check, so that none silently stops applying.
class ManualCorrections
{
public:
    struct Correction
    {
        const char* parameterId;
        // Word for word as the help text has it.
        const char* claim;
        const char* correction;
    };

    // The manual's own corrections.
    static const std::vector<Correction>& standard();

    explicit ManualCorrections (std::vector<Correction> table = standard());

    // A help text of a parameter's control as the manual gives it.
    juce::String correct (const juce::String& parameterId, const juce::String& helpText);

    // Fails, naming them, when corrections met no help text since construction.
    juce::Result check() const;

private:
    std::vector<Correction> corrections;
    std::vector<bool> applied;
};

} // namespace morvetta::docs
