#pragma once

#include "engine/FloatLanes.h"

#if MORVETTA_AVX2
    #include <immintrin.h>

namespace morvetta::lanes
{

// Only functions that carry this attribute hold AVX2 instructions: runWithAvx2, which
// withLanes calls only where the processor has AVX2, and the operations built into it. Each
// instance of runWithAvx2 runs a kernel of its own caller's, so no copy of a shared inline
// function or template that the linker keeps for the whole program is built for AVX2.
    #define MORVETTA_AVX2_FUNCTION __attribute__ ((target ("avx2")))

// Eight lanes: two samples of four lanes each, as the four-lane types lay one out. Its
// vectors are wrapped, so that the kernels' own functions, built for no particular target,
// hand them on without a vector calling convention of their own.
struct Avx2
{
    struct Vector
    {
        __m256 v;
    };

    struct Mask
    {
        __m256 m;
    };

    static constexpr int width = 8;
    // The recursions' four lanes, built into the same AVX2 function.
    using Quad = Sse2;

    MORVETTA_AVX2_FUNCTION static Vector broadcast (float x) noexcept { return { _mm256_set1_ps (x) }; }
    // The four lanes of one sample, in both samples.
    MORVETTA_AVX2_FUNCTION static Vector set (float a, float b, float c, float d) noexcept { return { _mm256_setr_ps (a, b, c, d, a, b, c, d) }; }
    // Two samples' lanes from memory aligned for four lanes.
    MORVETTA_AVX2_FUNCTION static Vector load (const float* aligned) noexcept { return { _mm256_loadu_ps (aligned) }; }
    MORVETTA_AVX2_FUNCTION static Vector loadUnaligned (const float* at) noexcept { return { _mm256_loadu_ps (at) }; }
    MORVETTA_AVX2_FUNCTION static void store (float* aligned, Vector a) noexcept { _mm256_storeu_ps (aligned, a.v); }
    MORVETTA_AVX2_FUNCTION static void storeUnaligned (float* at, Vector a) noexcept { _mm256_storeu_ps (at, a.v); }

    MORVETTA_AVX2_FUNCTION static Vector add (Vector a, Vector b) noexcept { return { _mm256_add_ps (a.v, b.v) }; }
    MORVETTA_AVX2_FUNCTION static Vector sub (Vector a, Vector b) noexcept { return { _mm256_sub_ps (a.v, b.v) }; }
    MORVETTA_AVX2_FUNCTION static Vector mul (Vector a, Vector b) noexcept { return { _mm256_mul_ps (a.v, b.v) }; }
    MORVETTA_AVX2_FUNCTION static Vector div (Vector a, Vector b) noexcept { return { _mm256_div_ps (a.v, b.v) }; }
    MORVETTA_AVX2_FUNCTION static Vector min (Vector a, Vector b) noexcept { return { _mm256_min_ps (a.v, b.v) }; }
    MORVETTA_AVX2_FUNCTION static Vector max (Vector a, Vector b) noexcept { return { _mm256_max_ps (a.v, b.v) }; }
    MORVETTA_AVX2_FUNCTION static Vector sqrt (Vector a) noexcept { return { _mm256_sqrt_ps (a.v) }; }

    MORVETTA_AVX2_FUNCTION static Mask greater (Vector a, Vector b) noexcept { return { _mm256_cmp_ps (a.v, b.v, _CMP_GT_OQ) }; }
    MORVETTA_AVX2_FUNCTION static Mask less (Vector a, Vector b) noexcept { return { _mm256_cmp_ps (a.v, b.v, _CMP_LT_OQ) }; }
    MORVETTA_AVX2_FUNCTION static Vector select (Mask mask, Vector ifSet, Vector ifClear) noexcept { return { _mm256_blendv_ps (ifClear.v, ifSet.v, mask.m) }; }
};

// The kernel with Avx2's lanes, every call built into one function for AVX2.
template<typename Kernel>
MORVETTA_AVX2_FUNCTION MORVETTA_NOT_INLINED MORVETTA_FLATTENED void runWithAvx2 (Kernel& kernel) noexcept
{
    kernel (Avx2 {});
}

} // namespace morvetta::lanes
#endif
