#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace morvetta
{

// Five one-second Gaussian bells, one per grain rate; a grain costs one table read per sample.
class GrainWindows
{
public:
    static constexpr int count = 5;
    // Grains per second at density 1, and the inverse width of the bell, per grain rate.
    static constexpr std::array<int, count> divisors { 8, 12, 16, 24, 32 };

    // Allocates; may throw std::bad_alloc.
    void prepare (double sampleRate);
    void release() noexcept;

    int getLength() const noexcept { return length; }
    const float* get (int window) const noexcept { return values.data() + static_cast<std::size_t> (window) * static_cast<std::size_t> (length); }

private:
    int length = 0;
    std::vector<float> values;
};

} // namespace morvetta
