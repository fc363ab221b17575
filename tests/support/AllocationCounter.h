#pragma once

#include <cstddef>

namespace morvetta::test
{

// Counts every global operator new while an instance lives (the test binary replaces the
// global allocation functions): on every thread, or on the thread that made the counter
// only, where other threads (a hosted plug-in's own) may allocate meanwhile.
class AllocationCounter
{
public:
    enum class Threads
    {
        every,
        thisOne
    };

    explicit AllocationCounter (Threads threads = Threads::every) noexcept;
    ~AllocationCounter();

    std::size_t count() const noexcept;
};

// While an instance lives, every global operator new throws std::bad_alloc, as on a
// machine out of memory.
class FailingAllocations
{
public:
    FailingAllocations() noexcept;
    ~FailingAllocations();
};

} // namespace morvetta::test
