#pragma once

#include <vector>

// Which instruction sets this build can use for the engine's hot loops. SSE2 is part of
// every x86-64 processor and NEON of every arm64 one; AVX2 is asked of the processor at
// run time. Any other compiler or processor takes the plain path alone. The lane types
// (FloatLanes.h, FloatLanesAvx2.h) include each set's intrinsics.
#if defined(__SSE2__) || defined(_M_X64)
    #define MORVETTA_SSE2 1
#else
    #define MORVETTA_SSE2 0
#endif

#if defined(__x86_64__) && defined(__GNUC__)
    #define MORVETTA_AVX2 1
#else
    #define MORVETTA_AVX2 0
#endif

#if defined(__aarch64__) || defined(_M_ARM64)
    #define MORVETTA_NEON 1
#else
    #define MORVETTA_NEON 0
#endif

// A kernel written once and built for several instruction sets: the function that holds
// its loops is always inlined, or a function flattens every call into itself, and each
// such caller compiles them for its own target.
#if defined(__GNUC__)
    #define MORVETTA_BUILT_INTO_CALLER inline __attribute__ ((always_inline))
    #define MORVETTA_NOT_INLINED __attribute__ ((noinline))
    #define MORVETTA_FLATTENED __attribute__ ((flatten))
#else
    #define MORVETTA_BUILT_INTO_CALLER inline
    #define MORVETTA_NOT_INLINED
    #define MORVETTA_FLATTENED
#endif

namespace morvetta
{

// Every path gives the same bits: each rounds every product, sum, quotient and root as
// IEEE single precision does, in the order the plain code writes them. They differ only
// in how many lanes one instruction works on.
enum class VectorPath
{
    plain, // portable C++, whatever the compiler makes of it
    sse2, // SSE2 lanes; the grain sums as the compiler builds them for the baseline
    avx2, // the SSE2 lanes built for AVX2; eight lanes for the grain sums and the RMS gains
    neon // NEON lanes
};

// The paths this build can run on this processor, the fastest last.
std::vector<VectorPath> availableVectorPaths();

VectorPath fastestVectorPath();

const char* nameOf (VectorPath path) noexcept;

} // namespace morvetta
