/*
 * Checks how stored parameter values are judged before use: which ones cannot be read, and whether
 * the older seventeen are all present. Each table row pairs an attribute text with the expected
 * verdict. The row is turned into a string array or an XML element and passed to ofTexts or
 * ofAttributes, and expectCheck compares the result. A last test holds Lookup against the array's
 * own search.
 */
#include "presets/StoredValues.h"

#include "rules/ParameterTable.h"
#include "support/StoredValueTexts.h"

#include <gtest/gtest.h>

namespace
{
juce::StringPairArray pairsOf (const juce::String& attributes)
{
    // The XML parser splits the attributes, so a row must be well formed: the result is used
    // without a null check.
    const auto element = juce::parseXML ("<paramValues " + attributes + "/>");
    juce::StringPairArray values;
    for (int i = 0; i < element->getNumAttributes(); ++i)
        values.set (element->getAttributeName (i), element->getAttributeValue (i));
    return values;
}

std::unique_ptr<juce::XmlElement> rootOf (const juce::String& attributes)
{
    return juce::parseXML ("<TelkMorvettaV1a " + attributes + "/>");
}

struct Case
{
    juce::String attributes;
    juce::StringArray unreadable;
    bool holdsEveryOlderParameter;
};

void expectCheck (const StoredValues::Check& check, const Case& c)
{
    SCOPED_TRACE (c.attributes);
    // The order counts as well as the names: the row that spoils both mix and algorithm expects
    // algorithm first.
    EXPECT_EQ (check.unreadable, c.unreadable);
    EXPECT_EQ (check.holdsEveryOlderParameter, c.holdsEveryOlderParameter);
    // Either failing is enough: fixSync as 1/3 leaves the seventeen present, yet the values are
    // not whole.
    EXPECT_EQ (check.isWhole(), c.unreadable.isEmpty() && c.holdsEveryOlderParameter);
}
} // namespace

TEST (StoredValues, TellsWhichTextsCannotBeReadWholeAndWhetherTheSeventeenAreThere)
{
    using StoredValueTexts::with;
    const auto& older = StoredValueTexts::olderDefaults;
    // Absent and unreadable are separate verdicts. The row holding only mix as 1e fails both: mix
    // cannot be read and the others are missing.
    const Case table[] = {
        { older, {}, true },
        { StoredValueTexts::defaults, {}, true },
        { with (older, "extra", "anything at all"), {}, true },
        { with (older, "PREDELAY", "-0.5e2"), {}, true }, // keys in any case
        { with (older, "release", ""), {}, false },
        { with (older, "freeze", ""), {}, true },
        { with (older, "release", " 106.26"), { "release" }, true },
        { with (with (older, "mix", "0x32"), "algorithm", "clean rand"), { "algorithm", "mix" }, true },
        { with (older, "morphRate", "3.0"), { "morphRate" }, true },
        { with (older, "fixSync", "1/3"), { "fixSync" }, true },
        { "mix=\"1e\"", { "mix" }, false },
        { "", {}, false },
    };

    for (const auto& c : table)
        expectCheck (StoredValues::ofTexts (pairsOf (c.attributes)), c);
}

TEST (StoredValues, ReadsTheOlderVersionsAttributesByTheirExactNames)
{
    using StoredValueTexts::with;
    const auto& halves = StoredValueTexts::olderHalves;
    // The form decides what is readable: Clean Rand is refused here, where numbers are expected,
    // and 0.5 is refused for algorithm in the texts below.
    const Case numbers[] = {
        { halves, {}, true },
        { with (halves, "mix", "1E-7"), {}, true },
        { with (halves, "mix", "junk"), { "mix" }, true },
        { with (halves, "mix", "0.5 "), { "mix" }, true },
        { with (halves, "algorithm", "Clean Rand"), { "algorithm" }, true },
        { with (halves, "MIX", "0.5"), {}, false }, // names are exact: mix is absent
    };
    for (const auto& c : numbers)
        expectCheck (StoredValues::ofAttributes (*rootOf (c.attributes), StoredValues::Form::normalised), c);

    const Case texts[] = {
        { StoredValueTexts::olderDefaults, {}, true },
        { with (StoredValueTexts::olderDefaults, "algorithm", "0.5"), { "algorithm" }, true },
    };
    for (const auto& c : texts)
        expectCheck (StoredValues::ofAttributes (*rootOf (c.attributes), StoredValues::Form::texts), c);
}

// In ours' order or any other, in any case: the lookup finds what the array's own does.
TEST (StoredValues, TheLookupFindsWhatTheArrayFinds)
{
    // The first three arrays ignore the case of keys; exactCase does not, so the lookup has to
    // follow the rule of the array it is given.
    juce::StringPairArray inOrder = pairsOf (StoredValueTexts::defaults), reversed, cased, exactCase (false);
    for (int i = inOrder.size(); --i >= 0;)
        reversed.set (inOrder.getAllKeys()[i], inOrder.getAllValues()[i]);
    for (int i = 0; i < inOrder.size(); ++i)
    {
        const auto key = inOrder.getAllKeys()[i];
        // The index serves as the value, so a lookup that lands on a neighbouring key returns a
        // different number and fails.
        cased.set (i % 2 == 0 ? key.toUpperCase() : key, juce::String (i));
        exactCase.set (i % 3 == 0 ? key.toUpperCase() : key, juce::String (i));
    }
    // Gives the loop below a key that is in the parameter defaults but absent from this array.
    cased.remove (juce::StringRef ("mix"));
    exactCase.set ("other", "1");

    for (const auto* values : { &inOrder, &reversed, &cased, &exactCase })
    {
        // One lookup serves all rows of the table in turn, so anything it remembers between calls
        // is tested too, above all on the reversed array.
        StoredValues::Lookup lookup (*values);
        for (const auto& row : morvetta::parameterTable)
        {
            const auto found = lookup.find (row.id);
            EXPECT_EQ (found.has_value(), values->containsKey (row.id)) << row.id;
            EXPECT_EQ (found.value_or ("absent"), values->containsKey (row.id) ? (*values)[row.id] : "absent") << row.id;
        }
    }
}
