/*
 * Lists the usable paths in rising order of speed, so the fastest is the last entry.
 */
#include "engine/VectorPath.h"

namespace morvetta
{

std::vector<VectorPath> availableVectorPaths()
{
    std::vector<VectorPath> paths { VectorPath::plain };
#if MORVETTA_SSE2
    paths.push_back (VectorPath::sse2);
#endif
#if MORVETTA_AVX2
    if (__builtin_cpu_supports ("avx2"))
        paths.push_back (VectorPath::avx2);
#endif
#if MORVETTA_NEON
    paths.push_back (VectorPath::neon);
#endif
    return paths;
}

VectorPath fastestVectorPath()
{
    // Worked out on the first call and kept. The list is never empty, because plain goes in
    // unconditionally, so back() has an element.
    static const VectorPath fastest = availableVectorPaths().back();
    return fastest;
}

const char* nameOf (VectorPath path) noexcept
{
    switch (path)
    {
        case VectorPath::plain: return "plain";
        case VectorPath::sse2: return "SSE2";
        case VectorPath::avx2: return "AVX2";
        case VectorPath::neon: return "NEON";
    }

    return "unknown";
}

} // namespace morvetta
