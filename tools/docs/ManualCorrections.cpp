/*
 * Appends notes to help texts and records which table entries found their wording. The flags in
 * applied run parallel to corrections, index for index, and are set but never cleared. One object
 * therefore has to see the help texts of all the listed parameters through correct() before
 * check() is asked, or entries not yet reached count as unmatched.
 */
#include "docs/ManualCorrections.h"

#include "rules/ParameterTable.h"

namespace morvetta::docs
{

const std::vector<ManualCorrections::Correction>& ManualCorrections::standard()
{
    // Measured and read from source/engine: the corners are the framework's second-order
    // filters, and the loop gain is FeedbackPath::feedbackGainFor. Version 1.0.0 corrected
    // the help texts; the notes say what they said before.
    static const std::vector<Correction> table {
        { ids::lowCut,
          "A 12dB per octave filter",
          "Corrected in 1.0.0, where the help said 6 dB per octave: the filter is second-order, so a tone an octave below the corner comes out about 12 dB lower, two octaves below about 24 dB." },
        { ids::highCut,
          "A 12dB per octave filter",
          "Corrected in 1.0.0, where the help said 6 dB per octave: the filter is second-order, so a tone an octave above the corner comes out about 12 dB lower." },
        { ids::xTalk,
          "at Feedback 0 too while Density is above 1.0",
          "Corrected in 1.0.0, where the help said X-Talk only acts with Feedback above 0: the loop's gain is Feedback / 10 - (Density - 1) / 4, so at Feedback 0 and the default Density of 1.40 a small inverted feedback of -0.1 remains, and X-Talk crosses it over. Only with Feedback 0 and Density 1.0 or lower is there no feedback for X-Talk to act on." },
        { ids::algorithm,
          "Use low Var Delay settings (5-20ms, 5ms being its lowest)",
          "Corrected in 1.0.0, where the help advised 1 to 20 ms: Var Delay goes no lower than 5 ms." },
    };
    return table;
}

// The size comes from the member corrections, since table has already been moved from; this needs
// corrections declared before applied in the class.
ManualCorrections::ManualCorrections (std::vector<Correction> table)
    : corrections (std::move (table))
    , applied (corrections.size(), false)
{
}

juce::String ManualCorrections::correct (const juce::String& parameterId, const juce::String& helpText)
{
    auto text = helpText;
    for (size_t i = 0; i < corrections.size(); ++i)
    {
        const auto& c = corrections[i];
        // Searches the untouched helpText, case-sensitively, so a note already appended to text
        // cannot match a later entry. Several entries may match one help text; their notes follow
        // in table order.
        if (parameterId == c.parameterId && helpText.contains (c.text))
        {
            // The line break lets paragraphs() in ManualControls.cpp make the note a Markdown
            // paragraph of its own.
            text << "\n"
                 << c.note;
            applied[i] = true;
        }
    }
    return text;
}

juce::Result ManualCorrections::check() const
{
    juce::StringArray unmatched;
    for (size_t i = 0; i < corrections.size(); ++i)
        if (! applied[i])
            unmatched.add (juce::String (corrections[i].parameterId) + ": \"" + corrections[i].text + "\"");

    if (unmatched.isEmpty())
        return juce::Result::ok();
    return juce::Result::fail ("these notes match no help text any more (tools/docs/ManualCorrections.cpp): " + unmatched.joinIntoString ("; "));
}

} // namespace morvetta::docs
