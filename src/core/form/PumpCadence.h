#pragma once

#include "core/form/Clock.h"

namespace kelvaro {

// When the search lets the window handle its events. After a line whose
// origin matched, once 5 ms have passed since the last pump: a million such
// lines do not mean a million pumps, and an event waits at most that long.
// After a stretch of lines passed over, once 50 ms have: a long run of them
// does not freeze the window.
class PumpCadence {
public:
    explicit PumpCadence(Clock clock);

    bool dueAfterMatch();
    bool dueAfterLinesPassedOver();
    void pumped();

private:
    bool passed(std::chrono::steady_clock::duration interval);

    Clock clock_;
    std::chrono::steady_clock::time_point now_;
    std::chrono::steady_clock::time_point lastPump_;
    unsigned matchesWithoutReading_ = 0;
};

} // namespace kelvaro
