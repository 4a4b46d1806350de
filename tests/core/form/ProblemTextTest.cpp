/*
 * Checks how a problem's wording is shortened until the caller's test accepts it. Folders after
 * the root give way to one ellipsis, more of them at each step, while the last folder, the file
 * name and the reason stay. A problem without a path comes back whole, even if it does not fit.
 */
#include "core/form/ProblemText.h"
#include "core/text/Utf8.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace kelvaro {
namespace {

struct ShorteningCase {
    const char* name;
    Problem problem;
    std::size_t room;
    Text expected;
};

class ProblemTextTest : public ::testing::TestWithParam<ShorteningCase> { };

// What fits is told by the window; here, a number of characters.
TEST_P(ProblemTextTest, LeavesFoldersOutOfThePathsMiddleUntilItFits)
{
    const ShorteningCase& c = GetParam();
    const Text shortened
        = shortenedToFit(c.problem, [&](const Text& text) { return text.size() <= c.room; });
    EXPECT_EQ(toUtf8(shortened), toUtf8(c.expected));
}

// The whole wording has 128 characters. Leaving out home gives 125, which just fits the second
// case; without pilot it is 119, then 96, then 60, the first to fit in 80. Nothing fits in 10, so
// the shortest form, of 60, is the result.
const Problem longProblem { u"/home/pilot/Flight Simulator Tools/Route finder for my weekend "
                            u"flights/kelvaro/routes.txt",
    u"No such file or directory" };

INSTANTIATE_TEST_SUITE_P(Problems, ProblemTextTest,
    ::testing::Values(
        ShorteningCase { "FittingStaysWhole", longProblem, 500, wording(longProblem) },
        ShorteningCase { "OneFolderLeftOut", longProblem, 125,
            u"Cannot read /\u2026/pilot/Flight Simulator Tools/Route finder for my weekend "
            u"flights/kelvaro/routes.txt: No such file or directory" },
        ShorteningCase { "AsManyAsItTakes", longProblem, 80,
            u"Cannot read /\u2026/kelvaro/routes.txt: No such file or directory" },
        ShorteningCase { "NeverTheFolderNorTheFileNorTheReason", longProblem, 10,
            u"Cannot read /\u2026/kelvaro/routes.txt: No such file or directory" },
        ShorteningCase { "WindowsPath",
            { u"C:\\Users\\pilot\\Tools\\kelvaro\\routes.txt", u"Path not found" }, 50,
            u"Cannot read C:\\\u2026\\kelvaro\\routes.txt: Path not found" },
        ShorteningCase { "ProblemsWithoutAPathStay",
            { {}, u"3 routes could not be added to the list: no room" }, 10,
            u"3 routes could not be added to the list: no room" }),
    testing::CaseName {});

} // namespace
} // namespace kelvaro
