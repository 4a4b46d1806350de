#pragma once

#include <chrono>
#include <functional>

namespace kelvaro {

using Clock = std::function<std::chrono::steady_clock::time_point()>;

// The system's cheapest steady clock, a few nanoseconds a reading at the
// resolution of its tick: the search reads it after nearly every line.
std::chrono::steady_clock::time_point coarseNow();

} // namespace kelvaro
