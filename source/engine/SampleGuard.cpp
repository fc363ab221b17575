#include "engine/SampleGuard.h"

#include <cmath>
#include <limits>

namespace morvetta::SampleGuard
{

namespace
{
// One compare and one select per sample, no branch, so that the compiler vectorises it for
// any target; NaN fails the compare and so becomes zero too.
void zeroBeyond (float* samples, int count, float largest) noexcept
{
    for (int i = 0; i < count; ++i)
        samples[i] = std::abs (samples[i]) <= largest ? samples[i] : 0.0f;
}
} // namespace

void zeroBadInput (float* samples, int count) noexcept
{
    zeroBeyond (samples, count, largestInput);
}

void zeroNotFinite (float* samples, int count) noexcept
{
    zeroBeyond (samples, count, std::numeric_limits<float>::max());
}

} // namespace morvetta::SampleGuard
