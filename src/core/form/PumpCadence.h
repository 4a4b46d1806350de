#pragma once

#include "core/form/Clock.h"

namespace kelvaro {

// When the search lets the window handle its events. After a line whose
// origin matched, once afterMatch has passed since the last pump: a million
// such lines do not mean a million pumps, and an event waits at most that
// long. After a stretch of skipped lines, once afterSkippedLines has: a long
// run of them does not freeze the window.
class PumpCadence {
public:
    static constexpr std::chrono::milliseconds afterMatch { 5 };
    static constexpr std::chrono::milliseconds afterSkippedLines { 50 };

    explicit PumpCadence(Clock clock);

    bool dueAfterMatch();
    bool dueAfterSkippedLines();
    void pumped();

private:
    bool passed(std::chrono::steady_clock::duration interval);

    Clock clock_;
    std::chrono::steady_clock::time_point now_;
    std::chrono::steady_clock::time_point lastPump_;
    unsigned matchesWithoutReading_ = 0;
};

} // namespace kelvaro
