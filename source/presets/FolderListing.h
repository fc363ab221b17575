#pragma once

#include <juce_core/juce_core.h>

// The entries of a preset folder, read by name from the system. JUCE builds a
// juce::String of every name it lists before anyone can look at the bytes, and a name
// that is not well-formed UTF-8 overflows the heap there; such names are left out here.
namespace FolderListing
{

enum class Kind
{
    folders,
    files
};

// The entry of that name in the folder. File::getChildFile reads a name that starts with
// '~' as a home folder ("~root" is /root), or as a path from the working directory when it
// names no user, so a child of a preset folder is always joined by hand. The name must
// hold no separator.
juce::File childOf (const juce::File& folder, const juce::String& name);

// The folder's own entries of that kind (links followed), in the system's order.
juce::Array<juce::File> entriesOf (const juce::File& folder, Kind kind);

} // namespace FolderListing
