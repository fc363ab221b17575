#pragma once

#include <cstddef>

namespace morvetta::test
{

// Counts every global operator new while an instance lives (the test binary replaces the
// global allocation functions).
class AllocationCounter
{
public:
    AllocationCounter() noexcept;
    ~AllocationCounter();

    std::size_t count() const noexcept;
};

} // namespace morvetta::test
