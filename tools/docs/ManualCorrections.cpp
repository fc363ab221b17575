/*
 * Replaces known phrases in help texts and remembers which replacements were ever used. Each help
 * text goes through correct(), which sets a flag for every table row that matched; check() then
 * reports the rows whose flag is still unset. So check() tells something only after all the help
 * texts have passed through the same object.
 */
#include "docs/ManualCorrections.h"

#include "rules/ParameterTable.h"

namespace morvetta::docs
{

const std::vector<ManualCorrections::Correction>& ManualCorrections::standard()
{
    // Measured and read from source/engine: the corners are the framework's second-order
    // filters, and the loop gain is FeedbackPath::feedbackGainFor.
    static const std::vector<Correction> table {
        { ids::lowCut,
          "A 6dB per octave filter to cut low sounds and DC from the FB loop and the output.",
          "A second-order filter, 12 dB per octave, to cut low sounds and DC from the FB loop and the output: a tone an octave below the corner comes out about 12 dB lower, two octaves below about 24 dB." },
        { ids::highCut,
          "A 6dB per octave filter to cut higher frequencies from the FB loop and the output.",
          "A second-order filter, 12 dB per octave, to cut higher frequencies from the FB loop and the output: a tone an octave above the corner comes out about 12 dB lower." },
        { ids::xTalk,
          "This only has an effect if the feedback is set > 0.",
          "It acts on whatever feeds back, and something feeds back even at Feedback 0 while Density is above 1.0: the loop's gain is Feedback / 10 - (Density - 1) / 4, so at Feedback 0 and the default Density of 1.40 a small inverted feedback of -0.1 remains, and X-Talk crosses it over. Only with Feedback 0 and Density 1.0 or lower is there no feedback for X-Talk to act on." },
        { ids::algorithm,
          "Use low Var Delay settings (1-20ms) for best results.",
          "Use low Var Delay settings (5 ms, its lowest, to 20 ms) for best results." },
    };
    return table;
}

// The flags are sized from the corrections member, not from the moved-from parameter, so
// corrections must stay declared before applied in the class.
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
        // Both the parameter and the exact wording must match, so the same phrase in another
        // parameter's help stays as it is. Rows apply in table order, each to the text the earlier
        // rows have left.
        if (parameterId == c.parameterId && text.contains (c.claim))
        {
            text = text.replace (c.claim, c.correction);
            // Set once and never cleared: one matching help text is enough, even if the
            // parameter's other controls lack the phrase.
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
            unmatched.add (juce::String (corrections[i].parameterId) + ": \"" + corrections[i].claim + "\"");

    if (unmatched.isEmpty())
        return juce::Result::ok();
    return juce::Result::fail ("these corrections match no help text any more (tools/docs/ManualCorrections.cpp): " + unmatched.joinIntoString ("; "));
}

} // namespace morvetta::docs
