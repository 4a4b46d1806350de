#include "core/form/PumpCadence.h"

namespace kelvaro {

namespace {

// Matching lines that follow one another fast need not each look at the
// clock: while two readings lie closer than this, a few go without one.
constexpr auto closeReadings = std::chrono::microseconds(500);
constexpr unsigned matchesWithoutReading = 15;

} // namespace

PumpCadence::PumpCadence(Clock clock)
    : clock_(std::move(clock))
    , now_(clock_())
    , lastPump_(now_)
{
}

bool PumpCadence::dueAfterMatch()
{
    if (matchesWithoutReading_ > 0) {
        --matchesWithoutReading_;
        return false;
    }
    const auto previousReading = now_;
    const bool due = passed(afterMatch);
    matchesWithoutReading_ = now_ - previousReading < closeReadings ? matchesWithoutReading : 0;
    return due;
}

bool PumpCadence::dueAfterSkippedLines()
{
    return passed(afterSkippedLines);
}

// Counted from the pump's end: what ran in it may have taken a while.
void PumpCadence::pumped()
{
    lastPump_ = clock_();
}

bool PumpCadence::passed(std::chrono::steady_clock::duration interval)
{
    now_ = clock_();
    return now_ - lastPump_ >= interval;
}

} // namespace kelvaro
