/*
 * Builds the bell tables as one flat array, window after window, and hands them out either fresh
 * or through a process-wide map that keeps only weak references, so a table is freed once its last
 * holder lets go.
 */
#include "engine/GrainWindows.h"

#include <cmath>
#include <map>
#include <mutex>

namespace morvetta
{

void GrainWindows::prepare (double sampleRate)
{
    length = static_cast<int> (sampleRate);
    values.assign (static_cast<std::size_t> (count) * static_cast<std::size_t> (length), 0.0f);

    const int centre = length / 2;

    for (int window = 0; window < count; ++window)
    {
        // The bell's width in samples: at 48000 Hz divisor 8 gives 6000 and divisor 32 gives 1500,
        // so larger divisors make narrower bells.
        const double sigma = sampleRate / divisors[static_cast<std::size_t> (window)];
        auto* bell = values.data() + static_cast<std::size_t> (window) * static_cast<std::size_t> (length);

        for (int j = 0; j < length; ++j)
        {
            const double offset = j - centre;
            bell[j] = static_cast<float> (0.8 * std::exp (-(offset * offset) / (2.0 * sigma * sigma)));
        }
    }
}

std::shared_ptr<const GrainWindows> GrainWindows::own (double sampleRate)
{
    auto windows = std::make_shared<GrainWindows>();
    windows->prepare (sampleRate);
    return windows;
}

std::shared_ptr<const GrainWindows> GrainWindows::shared (double sampleRate)
{
    static std::mutex mutex;
    static std::map<double, std::weak_ptr<const GrainWindows>> byRate;

    const std::lock_guard<std::mutex> lock (mutex);
    auto& entry = byRate[sampleRate];
    // Null both for a rate not seen before and for one whose holders are all gone; if own throws,
    // the entry stays empty and the next call tries again.
    auto windows = entry.lock();
    if (windows == nullptr)
    {
        windows = own (sampleRate);
        entry = windows;
    }
    return windows;
}

} // namespace morvetta
