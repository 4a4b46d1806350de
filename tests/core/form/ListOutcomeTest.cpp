/*
 * Checks the one-line summary that listOutcome makes from a count of routes and a problem text.
 * Zero is worded as "No routes", 1 takes the singular, and a problem follows after a colon, while
 * an empty one adds nothing.
 */
#include "core/form/ListOutcome.h"
#include "core/text/Utf8.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace kelvaro {
namespace {

struct OutcomeCase {
    const char* name;
    int routeCount;
    Text problem;
    Text expected;
};

class ListOutcomeTest : public ::testing::TestWithParam<OutcomeCase> { };

TEST_P(ListOutcomeTest, TellsTheCountThenAnyProblem)
{
    // Both sides are compared as UTF-8, so a failure prints readable text.
    EXPECT_EQ(toUtf8(listOutcome(GetParam().routeCount, GetParam().problem)),
        toUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Outcomes, ListOutcomeTest,
    ::testing::Values(OutcomeCase { "NoRoutes", 0, u"", u"No routes" },
        OutcomeCase { "OneRoute", 1, u"", u"1 route" },
        OutcomeCase { "TwelveRoutes", 12, u"", u"12 routes" },
        OutcomeCase { "NoRoutesAndAProblem", 0, u"Cannot read /r/routes.txt: No such file",
            u"No routes: Cannot read /r/routes.txt: No such file" },
        OutcomeCase { "SomeRoutesAndAProblem", 2, u"Cannot read x: Input/output error",
            u"2 routes: Cannot read x: Input/output error" }),
    testing::CaseName {});

} // namespace
} // namespace kelvaro
