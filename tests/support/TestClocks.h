#pragma once

#include "core/form/PumpCadence.h"

namespace kelvaro::testing {

// A clock that moves on by step at every reading.
inline Clock steppingClock(std::chrono::steady_clock::duration step)
{
    return [step, now = std::chrono::steady_clock::time_point {}]() mutable { return now += step; };
}

// A clock that moves on by the shortest pump interval at every reading: a
// pump follows every line whose origin matched, and no other line.
inline Clock pumpAfterEveryMatch()
{
    return steppingClock(PumpCadence::afterMatch);
}

} // namespace kelvaro::testing
