#pragma once

namespace morvetta::SampleGuard
{

// +120 dBFS: no real signal comes near it, and the limiters' mean squares stay finite below it.
inline constexpr float largestInput = 1.0e6f;

// Sets each sample that is not finite, or whose magnitude is beyond largestInput, to zero.
void zeroBadInput (float* samples, int count) noexcept;

// Sets each sample that is not finite to zero.
void zeroNotFinite (float* samples, int count) noexcept;

} // namespace morvetta::SampleGuard
