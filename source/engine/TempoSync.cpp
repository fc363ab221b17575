#include "engine/TempoSync.h"

#include <algorithm>
#include <array>

namespace morvetta
{

namespace
{
// In beats, in fixSync's order after Off: triplets are two thirds, dotted notes three halves.
constexpr std::array<double, 12> beats { 0.125, 0.25 * 2.0 / 3.0, 0.25, 0.375, 0.5 * 2.0 / 3.0, 0.5, 0.75, 2.0 / 3.0, 1.0, 1.5, 4.0 / 3.0, 2.0 };

constexpr float shortestMs = 1.0f;
constexpr float longestMs = 700.0f;
} // namespace

float TempoSync::noteMs (int division, double bpm) noexcept
{
    const auto index = static_cast<std::size_t> (std::clamp (division, 1, static_cast<int> (beats.size())) - 1);
    const auto ms = static_cast<float> (60000.0 / bpm * beats[index]);
    return std::clamp (ms, shortestMs, longestMs);
}

} // namespace morvetta
