#pragma once

#include "engine/FloatLanes.h"
#include "engine/FloatLanesAvx2.h"

namespace morvetta::lanes
{

// Each path's kernel is built into a function of its own, so that its loops keep their
// pointers in registers whatever the caller holds.
template<typename Lanes, typename Kernel>
MORVETTA_NOT_INLINED MORVETTA_FLATTENED void runWith (Kernel& kernel) noexcept
{
    kernel (Lanes {});
}

// Calls kernel with the lanes of the path: kernel (Avx2 {}), kernel (Sse2 {}),
// kernel (Neon {}) or kernel (Plain {}). The one place that picks an instruction set.
template<typename Kernel>
void withLanes (VectorPath path, Kernel&& kernel) noexcept
{
#if MORVETTA_AVX2
    if (path == VectorPath::avx2)
        return runWithAvx2 (kernel);
#endif
#if MORVETTA_SSE2
    if (path == VectorPath::sse2)
        return runWith<Sse2> (kernel);
#endif
#if MORVETTA_NEON
    if (path == VectorPath::neon)
        return runWith<Neon> (kernel);
#endif
    runWith<Plain> (kernel);
}

} // namespace morvetta::lanes
