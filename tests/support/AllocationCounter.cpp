/*
 * Replaces global new and delete for the whole program, so that tests can count allocations or
 * make them fail. The forms of new here all end in allocate(), which obeys the shared flags below.
 * AllocationCounter and FailingAllocations set those flags when built and clear them when
 * destroyed.
 */
#include "support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
std::atomic<bool> counting { false };
std::atomic<bool> countingOneThread { false };
thread_local bool onCountingThread = false;
std::atomic<bool> failing { false };
std::atomic<std::size_t> allocations { 0 };

void* allocate (std::size_t size)
{
    // Counted before the failure check, so a refused allocation counts too.
    if (counting.load() && (onCountingThread || ! countingOneThread.load()))
        ++allocations;

    if (failing.load())
        throw std::bad_alloc();

    // malloc may return null for zero bytes, which would look like a failure here, so at least one
    // byte is requested.
    if (void* block = std::malloc (size == 0 ? 1 : size))
        return block;

    throw std::bad_alloc();
}
} // namespace

void* operator new (std::size_t size)
{
    return allocate (size);
}

void* operator new[] (std::size_t size)
{
    return allocate (size);
}

// The nothrow forms too: left to the runtime, their blocks would come back through the
// deletes here, which a sanitizer reports as a mismatch (std::stable_sort takes one).
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return allocate (size);
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

void* operator new[] (std::size_t size, const std::nothrow_t& nothrow) noexcept
{
    return operator new (size, nothrow);
}

void operator delete (void* block) noexcept
{
    std::free (block);
}

void operator delete[] (void* block) noexcept
{
    std::free (block);
}

void operator delete (void* block, std::size_t) noexcept
{
    std::free (block);
}

void operator delete[] (void* block, std::size_t) noexcept
{
    std::free (block);
}

namespace morvetta::test
{

AllocationCounter::AllocationCounter (Threads threads) noexcept
{
    // Counting is switched on last, once the total and the thread filter are set. The state is
    // shared, so only one counter may live at a time.
    allocations = 0;
    countingOneThread = threads == Threads::thisOne;
    onCountingThread = true;
    counting = true;
}

AllocationCounter::~AllocationCounter()
{
    counting = false;
    // This flag is thread-local, so the counter must be destroyed on the thread that built it.
    onCountingThread = false;
}

std::size_t AllocationCounter::count() const noexcept
{
    return allocations.load();
}

FailingAllocations::FailingAllocations() noexcept
{
    failing = true;
}

FailingAllocations::~FailingAllocations()
{
    failing = false;
}

} // namespace morvetta::test
