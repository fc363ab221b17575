/*
 * Puts arithmetic, comparisons and memory access behind types made of static functions alone, so a
 * kernel takes one as a template parameter and no state is kept here. Data goes from memory
 * through a load into a Vector, through the operations, and back by a store; greater and less give
 * a Mask, with which select chooses between two Vectors without a branch. Plain and Single exist
 * on every target, Sse2 and Neon only where their macros are set.
 */
#pragma once

#include "engine/VectorPath.h"

#include <cmath>

#if MORVETTA_SSE2
    #include <emmintrin.h>
#endif
#if MORVETTA_NEON
    #include <arm_neon.h>
#endif

// Single-precision lanes worked on together, one type per instruction set, each with the
// same operations. A law written once as a template over these types gives the same bits
// on every path and in Single, its one-lane case: each operation is the IEEE
// single-precision one, and min() and max() pick as SSE's minps and maxps do, the first
// only when it is smaller or larger. Four lanes carry the recursions from sample to
// sample; the steps that do not recur take the widest type there is (Avx2's eight lanes),
// whose Quad is the four-lane type to run the recursions with.
namespace morvetta::lanes
{

// One lane: the scalar form of every law.
struct Single
{
    using Vector = float;
    using Mask = bool;
    // What a kernel's loop steps by. At 1 it can finish the samples that fill no vector: 11
    // samples are two steps of four, then three of one.
    static constexpr int width = 1;

    static Vector broadcast (float x) noexcept { return x; }
    static Vector loadUnaligned (const float* at) noexcept { return *at; }
    static void storeUnaligned (float* at, Vector a) noexcept { *at = a; }

    static Vector add (Vector a, Vector b) noexcept { return a + b; }
    static Vector sub (Vector a, Vector b) noexcept { return a - b; }
    static Vector mul (Vector a, Vector b) noexcept { return a * b; }
    static Vector div (Vector a, Vector b) noexcept { return a / b; }
    // The operand order matters. A comparison with NaN is false, so b comes back: min (NaN, 1) is
    // 1, but min (1, NaN) is NaN. Equal values give b too, which decides the sign when -0 meets
    // +0. std::min would give a in these cases.
    static Vector min (Vector a, Vector b) noexcept { return a < b ? a : b; }
    static Vector max (Vector a, Vector b) noexcept { return a > b ? a : b; }
    // Rounded once, as every lane's root is: the same bits as the root in double, narrowed.
    static Vector sqrt (Vector a) noexcept { return std::sqrt (a); }
    static Vector abs (Vector a) noexcept { return std::abs (a); }

    static Mask greater (Vector a, Vector b) noexcept { return a > b; }
    static Mask less (Vector a, Vector b) noexcept { return a < b; }
    // Both values are worked out before the pick, as in the vector types, so this saves no work; a
    // NaN in the value not picked does not reach the result.
    static Vector select (Mask mask, Vector ifSet, Vector ifClear) noexcept { return mask ? ifSet : ifClear; }
};

// Four lanes in ordinary arrays, without intrinsics: each operation spells out lane by lane what
// those of Sse2 and Neon must give.
struct Plain
{
    struct Vector
    {
        float lane[4];
    };

    // One bool a lane, where Sse2 and Neon hold 32 equal bits. A kernel shared by the four-lane
    // types can therefore pass masks only to select, keep and firstTwoSet, and not look inside.
    struct Mask
    {
        bool lane[4];
    };

    static constexpr int width = 4;
    using Quad = Plain;

    static Vector set (float a, float b, float c, float d) noexcept { return { { a, b, c, d } }; }
    static Vector pair (float a, float b) noexcept { return set (a, b, 0.0f, 0.0f); }
    static Vector broadcast (float x) noexcept { return set (x, x, x, x); }
    // Works at any float address here, but Sse2's load needs a multiple of 16, so a shared kernel
    // must keep to that.
    static Vector load (const float* aligned) noexcept { return set (aligned[0], aligned[1], aligned[2], aligned[3]); }
    static Vector loadUnaligned (const float* at) noexcept { return load (at); }
    // The first two lanes of a, then the first two of b.
    static Vector joinPairs (Vector a, Vector b) noexcept { return set (a.lane[0], a.lane[1], b.lane[0], b.lane[1]); }

    // The operation on each pair of lanes: a Vector of results, or a Mask of comparisons.
    template<typename Result = Vector, typename Operation>
    static Result each (Vector a, Vector b, Operation operation) noexcept
    {
        Result result;
        for (int i = 0; i < 4; ++i)
            result.lane[i] = operation (a.lane[i], b.lane[i]);
        return result;
    }

    static Vector add (Vector a, Vector b) noexcept
    {
        return each (a, b, [] (float x, float y)
                     { return x + y; });
    }
    static Vector sub (Vector a, Vector b) noexcept
    {
        return each (a, b, [] (float x, float y)
                     { return x - y; });
    }
    static Vector mul (Vector a, Vector b) noexcept
    {
        return each (a, b, [] (float x, float y)
                     { return x * y; });
    }
    static Vector div (Vector a, Vector b) noexcept
    {
        return each (a, b, [] (float x, float y)
                     { return x / y; });
    }
    static Vector min (Vector a, Vector b) noexcept
    {
        return each (a, b, [] (float x, float y)
                     { return x < y ? x : y; });
    }
    static Vector max (Vector a, Vector b) noexcept
    {
        return each (a, b, [] (float x, float y)
                     { return x > y ? x : y; });
    }
    static Vector sqrt (Vector a) noexcept
    {
        // each takes two operands, so a goes in twice and the operation ignores the second.
        return each (a, a, [] (float x, float)
                     { return std::sqrt (x); });
    }
    static Vector abs (Vector a) noexcept
    {
        return each (a, a, [] (float x, float)
                     { return std::abs (x); });
    }

    static Mask greater (Vector a, Vector b) noexcept
    {
        // The result type has to be named: by default each builds a Vector, which does not convert
        // to a Mask.
        return each<Mask> (a, b, [] (float x, float y)
                           { return x > y; });
    }
    static Mask less (Vector a, Vector b) noexcept
    {
        return each<Mask> (a, b, [] (float x, float y)
                           { return x < y; });
    }

    static Vector select (Mask mask, Vector ifSet, Vector ifClear) noexcept
    {
        Vector result;
        for (int i = 0; i < 4; ++i)
            result.lane[i] = mask.lane[i] ? ifSet.lane[i] : ifClear.lane[i];
        return result;
    }

    // The lanes where the mask is set; zero in the others.
    static Vector keep (Mask mask, Vector a) noexcept { return select (mask, a, broadcast (0.0f)); }
    // Lanes 2 and 3 are ignored, so vectors from pair, whose upper lanes are 0, are tested by
    // their two given values alone.
    static bool firstTwoSet (Mask mask) noexcept { return mask.lane[0] && mask.lane[1]; }

    static float first (Vector a) noexcept { return a.lane[0]; }
    static float second (Vector a) noexcept { return a.lane[1]; }
    static void store (float* aligned, Vector a) noexcept
    {
        for (int i = 0; i < 4; ++i)
            aligned[i] = a.lane[i];
    }
    static void storeUnaligned (float* at, Vector a) noexcept { store (at, a); }
};

#if MORVETTA_SSE2
// Vector and Mask are the same type here, so the compiler will not catch a mask passed to add or
// mul, where a set lane, all ones, would count as NaN.
struct Sse2
{
    using Vector = __m128;
    using Mask = __m128;
    static constexpr int width = 4;
    using Quad = Sse2;

    // The r variant takes the lanes in memory order; _mm_set_ps would put a in lane 3.
    static Vector set (float a, float b, float c, float d) noexcept { return _mm_setr_ps (a, b, c, d); }
    static Vector pair (float a, float b) noexcept { return _mm_unpacklo_ps (_mm_set_ss (a), _mm_set_ss (b)); }
    static Vector broadcast (float x) noexcept { return _mm_set1_ps (x); }
    static Vector load (const float* aligned) noexcept { return _mm_load_ps (aligned); }
    static Vector loadUnaligned (const float* at) noexcept { return _mm_loadu_ps (at); }
    static Vector joinPairs (Vector a, Vector b) noexcept { return _mm_movelh_ps (a, b); }

    static Vector add (Vector a, Vector b) noexcept { return _mm_add_ps (a, b); }
    static Vector sub (Vector a, Vector b) noexcept { return _mm_sub_ps (a, b); }
    static Vector mul (Vector a, Vector b) noexcept { return _mm_mul_ps (a, b); }
    static Vector div (Vector a, Vector b) noexcept { return _mm_div_ps (a, b); }
    static Vector min (Vector a, Vector b) noexcept { return _mm_min_ps (a, b); }
    static Vector max (Vector a, Vector b) noexcept { return _mm_max_ps (a, b); }
    static Vector sqrt (Vector a) noexcept { return _mm_sqrt_ps (a); }
    // Clears only the sign bit: -2 is 0xc0000000, which becomes 0x40000000, or 2.
    static Vector abs (Vector a) noexcept { return _mm_and_ps (a, _mm_castsi128_ps (_mm_set1_epi32 (0x7fffffff))); }

    static Mask greater (Vector a, Vector b) noexcept { return _mm_cmpgt_ps (a, b); }
    static Mask less (Vector a, Vector b) noexcept { return _mm_cmplt_ps (a, b); }
    // _mm_andnot_ps inverts its first argument, so the mask must come first. The halves are joined
    // bit by bit, which gives whole values only if each mask lane is all ones or all zeros, as
    // greater and less leave it.
    static Vector select (Mask mask, Vector ifSet, Vector ifClear) noexcept { return _mm_or_ps (_mm_and_ps (mask, ifSet), _mm_andnot_ps (mask, ifClear)); }
    static Vector keep (Mask mask, Vector a) noexcept { return _mm_and_ps (a, mask); }
    // Bit i of the movemask is lane i's sign bit. With lanes 0, 1 and 3 set it is 11, and 11 & 3
    // is 3, so true; with lane 1 alone it is 2, so false.
    static bool firstTwoSet (Mask mask) noexcept { return (_mm_movemask_ps (mask) & 3) == 3; }

    static float first (Vector a) noexcept { return _mm_cvtss_f32 (a); }
    static float second (Vector a) noexcept { return _mm_cvtss_f32 (_mm_shuffle_ps (a, a, _MM_SHUFFLE (1, 1, 1, 1))); }
    static void store (float* aligned, Vector a) noexcept { _mm_store_ps (aligned, a); }
    static void storeUnaligned (float* at, Vector a) noexcept { _mm_storeu_ps (at, a); }
};
#endif

#if MORVETTA_NEON
struct Neon
{
    using Vector = float32x4_t;
    using Mask = uint32x4_t;
    static constexpr int width = 4;
    using Quad = Neon;

    static Vector set (float a, float b, float c, float d) noexcept
    {
        alignas (16) const float values[4] = { a, b, c, d };
        return vld1q_f32 (values);
    }
    static Vector pair (float a, float b) noexcept { return set (a, b, 0.0f, 0.0f); }
    static Vector broadcast (float x) noexcept { return vdupq_n_f32 (x); }
    // vld1q_f32 asks for no 16-byte alignment, so both loads are the same.
    static Vector load (const float* aligned) noexcept { return vld1q_f32 (aligned); }
    static Vector loadUnaligned (const float* at) noexcept { return vld1q_f32 (at); }
    static Vector joinPairs (Vector a, Vector b) noexcept { return vcombine_f32 (vget_low_f32 (a), vget_low_f32 (b)); }

    static Vector add (Vector a, Vector b) noexcept { return vaddq_f32 (a, b); }
    static Vector sub (Vector a, Vector b) noexcept { return vsubq_f32 (a, b); }
    // Kept apart from add: a fused vfmaq_f32 would round product and sum once together, and its
    // last bit could differ from that of two roundings.
    static Vector mul (Vector a, Vector b) noexcept { return vmulq_f32 (a, b); }
    static Vector div (Vector a, Vector b) noexcept { return vdivq_f32 (a, b); }
    // Not vminq_f32: that one orders -0 below +0 and passes NaN on.
    static Vector min (Vector a, Vector b) noexcept { return vbslq_f32 (vcltq_f32 (a, b), a, b); }
    static Vector max (Vector a, Vector b) noexcept { return vbslq_f32 (vcgtq_f32 (a, b), a, b); }
    static Vector sqrt (Vector a) noexcept { return vsqrtq_f32 (a); }
    static Vector abs (Vector a) noexcept { return vabsq_f32 (a); }

    static Mask greater (Vector a, Vector b) noexcept { return vcgtq_f32 (a, b); }
    static Mask less (Vector a, Vector b) noexcept { return vcltq_f32 (a, b); }
    static Vector select (Mask mask, Vector ifSet, Vector ifClear) noexcept { return vbslq_f32 (mask, ifSet, ifClear); }
    // The casts change the type and not the bits, so the AND leaves a set lane as it was and makes
    // a clear one +0.
    static Vector keep (Mask mask, Vector a) noexcept { return vreinterpretq_f32_u32 (vandq_u32 (mask, vreinterpretq_u32_f32 (a))); }
    // ANDing the two lanes works because a set lane is all ones; 1 and 2 would give 0 though
    // neither is zero.
    static bool firstTwoSet (Mask mask) noexcept { return (vgetq_lane_u32 (mask, 0) & vgetq_lane_u32 (mask, 1)) != 0; }

    static float first (Vector a) noexcept { return vgetq_lane_f32 (a, 0); }
    static float second (Vector a) noexcept { return vgetq_lane_f32 (a, 1); }
    static void store (float* aligned, Vector a) noexcept { vst1q_f32 (aligned, a); }
    static void storeUnaligned (float* at, Vector a) noexcept { vst1q_f32 (at, a); }
};
#endif

} // namespace morvetta::lanes
