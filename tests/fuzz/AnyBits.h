#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstring>
#include <type_traits>

// Any bit pattern of a float or double, so that NaNs, infinities and subnormals come as
// often as numbers.
template<typename Float>
Float anyBitsOf (FuzzedDataProvider& input)
{
    static_assert (std::is_floating_point_v<Float> && (sizeof (Float) == 4 || sizeof (Float) == 8));
    using Bits = std::conditional_t<sizeof (Float) == 4, std::uint32_t, std::uint64_t>;
    const auto bits = input.ConsumeIntegral<Bits>();
    Float value;
    std::memcpy (&value, &bits, sizeof (value));
    return value;
}
