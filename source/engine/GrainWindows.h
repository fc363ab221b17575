#pragma once

#include <array>
#include <cstddef>
#include <memory>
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

    // The windows for a rate, computed once and shared by every engine of the process that
    // asks for the same rate while any still holds them: a session of many instances then
    // keeps one copy in the caches instead of one each. Not for the audio thread: it may
    // allocate, and it locks. May throw std::bad_alloc.
    static std::shared_ptr<const GrainWindows> shared (double sampleRate);
    // A copy of one's own.
    static std::shared_ptr<const GrainWindows> own (double sampleRate);

    int getLength() const noexcept { return length; }
    const float* get (int window) const noexcept { return values.data() + static_cast<std::size_t> (window) * static_cast<std::size_t> (length); }

private:
    int length = 0;
    std::vector<float> values;
};

} // namespace morvetta
