#pragma once

#include <ctime>

namespace detail
{
// Takes the clock's time record type from clock_gettime's own declaration.
template<typename Reading>
double cpuSecondsThrough (int (*read) (clockid_t, Reading*)) noexcept
{
    Reading now {};
    read (CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double> (now.tv_sec) + 1.0e-9 * static_cast<double> (now.tv_nsec);
}
} // namespace detail

// CPU time of the calling thread so far, in seconds: on a shared machine, time that the
// core spends on others is not counted.
inline double threadCpuSeconds() noexcept
{
    return detail::cpuSecondsThrough (&clock_gettime);
}
