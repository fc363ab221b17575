/*
 * Saves a rejected state's XML under a name built from the clock, then trims the folder by the
 * number in each name, not by file dates. The folder is listed afresh on each write, so no list or
 * count is held between calls.
 */
#include "presets/DiagnosticCopies.h"

#include "presets/FolderListing.h"
#include "presets/PresetFileCodec.h"

#include <algorithm>
#include <vector>

namespace DiagnosticCopies
{

namespace
{
struct Copy
{
    juce::int64 stamp;
    juce::File file;
};

// The copies in the folder with their stamps (up to 18 digits fit a 64-bit number); files
// of other names are not ours.
std::vector<Copy> copiesIn (const juce::File& folder)
{
    std::vector<Copy> copies;

    for (const auto& file : FolderListing::entriesOf (folder, FolderListing::Kind::files))
    {
        const auto name = file.getFileName();
        const auto digits = name.fromFirstOccurrenceOf (NAME_PREFIX, false, false);

        // An extension or other suffix after the digits fails containsOnly, so such a file is
        // neither counted nor deleted.
        if (name.startsWith (NAME_PREFIX) && digits.isNotEmpty() && digits.length() < 19 && digits.containsOnly ("0123456789"))
            copies.push_back ({ digits.getLargeIntValue(), file });
    }

    return copies;
}

void removeAllButNewest (const juce::File& folder)
{
    auto copies = copiesIn (folder);

    // With fewer than kept copies, begin() + kept below would point past the vector's end.
    if (copies.size() <= static_cast<size_t> (kept))
        return;

    // Newest first; hostLoad5 and hostLoad05 share stamp 5, so the name settles their order.
    std::sort (copies.begin(), copies.end(), [] (const Copy& a, const Copy& b)
               { return a.stamp != b.stamp ? a.stamp > b.stamp : a.file.getFileName() > b.file.getFileName(); });

    // With 22 copies, indexes 20 and 21 go.
    for (auto copy = copies.begin() + kept; copy != copies.end(); ++copy)
        copy->file.deleteFile();
}
} // namespace

void write (const juce::File& folder, const juce::XmlElement& rejectedRoot)
{
    if (! folder.exists())
        folder.createDirectory();

    const auto name = juce::File::createLegalFileName (NAME_PREFIX + juce::String (juce::Time::currentTimeMillis()));
    PresetFileCodec::writeXmlFile (rejectedRoot, FolderListing::childOf (folder, name));
    removeAllButNewest (folder);
}

} // namespace DiagnosticCopies
