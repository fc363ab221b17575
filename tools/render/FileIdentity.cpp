/*
 * Compares files by what stat reports, not by path text.
 */
#include "render/FileIdentity.h"

#include <sys/stat.h>

namespace morvetta::render::FileIdentity
{

bool same (const juce::File& first, const juce::File& second)
{
    struct stat a = {}, b = {};
    // Inode numbers are unique only within one device, so both must agree.
    return stat (first.getFullPathName().toRawUTF8(), &a) == 0 && stat (second.getFullPathName().toRawUTF8(), &b) == 0
           && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace morvetta::render::FileIdentity
