/*
 * Lists a folder through readdir, keeping the names that are well-formed UTF-8 and whose joined
 * path is of the wanted kind.
 */
#include "presets/FolderListing.h"

#include "presets/StrictUtf8.h"

#include <dirent.h>

namespace FolderListing
{

namespace
{
bool isKind (const juce::File& entry, Kind kind)
{
    return kind == Kind::folders ? entry.isDirectory() : entry.existsAsFile();
}

struct FolderCloser
{
    void operator() (DIR* folder) const noexcept { closedir (folder); }
};
} // namespace

juce::File childOf (const juce::File& folder, const juce::String& name)
{
    return juce::File (folder.getFullPathName() + juce::File::getSeparatorString() + name);
}

juce::Array<juce::File> entriesOf (const juce::File& folder, Kind kind)
{
    juce::Array<juce::File> entries;
    const std::unique_ptr<DIR, FolderCloser> listing (opendir (folder.getFullPathName().toRawUTF8()));

    // A folder that cannot be opened looks the same to the caller as an empty one.
    if (listing == nullptr)
        return entries;

    while (const auto* entry = readdir (listing.get()))
    {
        const auto name = StrictUtf8::toString (entry->d_name);

        // Both dot entries are directories and would otherwise list the folder itself and its
        // parent as children.
        if (! name.has_value() || *name == "." || *name == "..")
            continue;

        const auto child = childOf (folder, *name);

        if (isKind (child, kind))
            entries.add (child);
    }

    return entries;
}

} // namespace FolderListing
