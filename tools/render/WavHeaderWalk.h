#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace morvetta::render::WavHeaderWalk
{

// The largest channel count among the format chunks that JUCE's WAV reader reads in a
// stream, walking its chunks as that reader does (RIFF and RF64); nothing when the
// stream holds no WAV file or no format chunk. It reads from the stream's position.
std::optional<int> mostChannelsClaimed (juce::InputStream& stream);

} // namespace morvetta::render::WavHeaderWalk
