#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// Which of the parameter values that a preset file or a host state stores can be read
// whole, found before anything is applied: the framework's reading takes the leading
// number of a text ("0x32" as 0) and the first choice for a name it does not know, so a
// damaged value would otherwise load as something else without a word.
namespace StoredValues
{

struct Check
{
    // The IDs of the parameters whose stored value cannot be read whole.
    juce::StringArray unreadable;
    // False when one of the parameters that every version stores is absent.
    bool holdsEveryOlderParameter = true;

    // What a state must be to be applied.
    bool isWhole() const noexcept { return unreadable.isEmpty() && holdsEveryOlderParameter; }
};

// How a version stores the values: parameter texts, or the older versions' normalised numbers.
enum class Form
{
    texts,
    normalised
};

// Finds texts by parameter ID in any case, as StringPairArray does, trying the place after
// the one found before first: ours list the parameters in order, spelled as their IDs, and
// each key compared ignoring case costs a towupper a character.
class Lookup
{
public:
    explicit Lookup (const juce::StringPairArray& valuesToRead);

    std::optional<juce::String> find (const char* id);

private:
    const juce::StringPairArray& values;
    int next = 0;
};

// Texts looked up by parameter ID in any case, as the processor applies them.
Check ofTexts (const juce::StringPairArray& values);

// Attributes named exactly by the parameter IDs, as the older versions are read.
Check ofAttributes (const juce::XmlElement& element, Form form);

} // namespace StoredValues
