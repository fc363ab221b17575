#pragma once

#include <juce_core/juce_core.h>

namespace morvetta::render::FileIdentity
{

// True when both paths reach one file on disk: the same device and inode once every link
// on the way is followed ("dirlink/in.wav", "/proc/self/cwd/in.wav", a hard link). Paths
// and one level of links were not enough to tell. A path that reaches nothing is no file.
bool same (const juce::File& first, const juce::File& second);

} // namespace morvetta::render::FileIdentity
