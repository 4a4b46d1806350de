/*
 * Reads the system's coarse tick counter and wraps it as a steady_clock time point; take
 * differences only between its own readings, since steady_clock::now() may count from another
 * start.
 */
#include "core/form/Clock.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <ctime>
#endif

namespace kelvaro {

std::chrono::steady_clock::time_point coarseNow()
{
#ifdef _WIN32
    const std::chrono::milliseconds sinceStart(GetTickCount64());
#else
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    const auto sinceStart
        = std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
#endif
    return std::chrono::steady_clock::time_point(
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(sinceStart));
}

} // namespace kelvaro
