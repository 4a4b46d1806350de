#include "core/form/PumpCadence.h"

#include <gtest/gtest.h>

namespace kelvaro {
namespace {

using std::chrono::milliseconds;

// A clock the test moves by hand.
struct HandClock {
    std::chrono::steady_clock::time_point now {};

    Clock clock()
    {
        return [this] { return now; };
    }
};

TEST(PumpCadenceTest, AfterAMatchOnce5MsHavePassedSinceTheLastPump)
{
    HandClock time;
    PumpCadence cadence(time.clock());
    time.now += milliseconds(4);
    EXPECT_FALSE(cadence.dueAfterMatch());
    time.now += milliseconds(1);
    EXPECT_TRUE(cadence.dueAfterMatch());
    cadence.pumped();
    time.now += milliseconds(4);
    EXPECT_FALSE(cadence.dueAfterMatch());
}

TEST(PumpCadenceTest, AfterSkippedLinesOnce50MsHavePassed)
{
    HandClock time;
    PumpCadence cadence(time.clock());
    time.now += milliseconds(49);
    EXPECT_FALSE(cadence.dueAfterSkippedLines());
    time.now += milliseconds(1);
    EXPECT_TRUE(cadence.dueAfterSkippedLines());
}

// While readings lie close together, matches go without one for a while; a
// reading that shows time moving on ends that at once.
TEST(PumpCadenceTest, FastMatchesLookAtTheClockOnlyNowAndThen)
{
    HandClock time;
    PumpCadence cadence(time.clock());
    EXPECT_FALSE(cadence.dueAfterMatch());
    time.now += milliseconds(10);
    int matchesUntilDue = 1;
    while (!cadence.dueAfterMatch()) {
        ++matchesUntilDue;
    }
    EXPECT_GT(matchesUntilDue, 1);
    EXPECT_LE(matchesUntilDue, 16);
    cadence.pumped();
    time.now += milliseconds(5);
    EXPECT_TRUE(cadence.dueAfterMatch());
}

} // namespace
} // namespace kelvaro
