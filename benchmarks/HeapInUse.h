#pragma once

#include <malloc.h>

#include <cstddef>

// Bytes the C heap hands out now, over every arena. Large blocks are mapped apart from
// the arenas (hblkhd), so they count as well.
inline std::size_t heapInUse() noexcept
{
    const auto info = mallinfo2();
    return info.uordblks + info.hblkhd;
}
