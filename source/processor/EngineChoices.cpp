/*
 * Turns the texts of --path and --without into a vector path and a set of speed-ups, held until
 * applyTo hands both to a processor. A refusal comes back as a failed juce::Result and leaves the
 * earlier choice as it was. Its message takes the names from the same sources that the matching
 * searches, so the two stay in step.
 */
#include "processor/EngineChoices.h"

#include "processor/MorvettaAudioProcessor.h"

namespace morvetta
{

namespace
{
constexpr const char* everySwitch = "all";

// "a, b or c"
juce::String listed (const juce::StringArray& names)
{
    if (names.size() < 2)
        return names.joinIntoString ({});

    juce::StringArray allButLast (names);
    allButLast.remove (allButLast.size() - 1);
    return allButLast.joinIntoString (", ") + " or " + names[names.size() - 1];
}

juce::String runnablePaths()
{
    juce::StringArray names;
    for (auto candidate : availableVectorPaths())
        names.add (nameOf (candidate));
    return listed (names);
}
} // namespace

juce::Result EngineChoices::takePath (const juce::String& name, Quote quote)
{
    for (auto candidate : availableVectorPaths())
        if (name == nameOf (candidate))
        {
            path = candidate;
            return juce::Result::ok();
        }

    return juce::Result::fail ("--path takes " + runnablePaths() + " on this build and processor, not " + quote (name));
}

juce::Result EngineChoices::switchOff (const juce::String& names, Quote quote)
{
    const auto refused = [&] (const juce::String& needs, const juce::String& value)
    { return juce::Result::fail ("--without " + needs + " " + switchNames() + ", not " + quote (value)); };

    const auto list = juce::StringArray::fromTokens (names, ",", "");
    // An empty text gives no token at all, and a doubled or trailing comma, as in "stretches,",
    // gives an empty one; both are refused here.
    if (list.isEmpty() || list.contains ({}))
        return refused ("needs a comma-separated list of", names);

    // Names are cleared in a copy, so that "stretches,nosuch" can be refused at its second name
    // with speedups still untouched.
    auto remaining = speedups;
    for (const auto& name : list)
    {
        const bool all = name == everySwitch;
        bool known = all;
        for (const auto& s : EngineSpeedups::switches)
            if (all || name == s.name)
            {
                // The flag is a pointer to member: each table row picks its own field of the copy.
                remaining.*s.flag = false;
                known = true;
            }
        if (! known)
            return refused ("takes", name);
    }

    speedups = remaining;
    return juce::Result::ok();
}

void EngineChoices::applyTo (MorvettaAudioProcessor& processor) const
{
    processor.setVectorPath (path);
    processor.setEngineSpeedups (speedups);
}

juce::String EngineChoices::switchNames()
{
    juce::StringArray names;
    for (const auto& s : EngineSpeedups::switches)
        names.add (s.name);
    names.add (everySwitch);
    return listed (names);
}

} // namespace morvetta
