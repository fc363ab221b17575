#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <memory>

// The reader for XML from outside (preset files and host states), made for hostile input:
// Debian's expat builds the tree, which JUCE 7.0.5's own parser cannot be trusted to do
// (it expands entities until the stack overflows, recurses once per element and reads
// attributes in quadratic time). What Morvetta never writes is refused outright, and no
// document may grow past what any version of ours writes.
namespace StrictXml
{

// None of our files or states comes near a megabyte.
inline constexpr size_t maximumBytes = 1 << 20;
// Ours nest three deep: the root, the current preset, its values.
inline constexpr int maximumDepth = 8;
// Ours hold the parameters and a few extra attributes a user may have kept.
inline constexpr int maximumAttributes = 64;

// The tree of a well-formed UTF-8 document of at most maximumBytes, or nullptr. Refused as
// well: a document type declaration (and so every entity declaration), a processing
// instruction other than the XML declaration, nesting deeper than maximumDepth and an
// element with more than maximumAttributes attributes. Text that is only white space is
// left out of the tree, as JUCE's parser leaves it.
std::unique_ptr<juce::XmlElement> parse (const char* text, size_t size);

} // namespace StrictXml
