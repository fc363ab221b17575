#pragma once

#include <cstddef>
#include <cstring>
#include <vector>

namespace morvetta::test
{

// Whether floats hold the same bits: 0 and -0 differ, and a NaN matches only its own bits.
inline bool sameBits (float a, float b) noexcept
{
    return std::memcmp (&a, &b, sizeof (float)) == 0;
}

inline bool sameBits (const float* a, const float* b, std::size_t count) noexcept
{
    return std::memcmp (a, b, count * sizeof (float)) == 0;
}

inline bool sameBits (const std::vector<float>& a, const std::vector<float>& b) noexcept
{
    return a.size() == b.size() && sameBits (a.data(), b.data(), a.size());
}

} // namespace morvetta::test
