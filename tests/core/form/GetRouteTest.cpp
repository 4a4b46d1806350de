/*
 * Runs getRoute on a scripted runtime with a small route file and checks the whole query: codes
 * are read, capitalised and written back, the header is set, the file is searched and matches are
 * appended. Most checks compare the list, its description and the hint; others use the recorded
 * calls to prove the order of steps or the point where a failure stopped them. The form is set to
 * pump events after every match, which makes the number of pumps predictable.
 */
#include "core/routes/RouteFile.h"
#include "core/text/Utf8.h"
#include "support/CaseName.h"
#include "support/RouteLines.h"
#include "support/ScriptedRuntime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace kelvaro {
namespace {

using testing::routeEntry;
using testing::routeLine;
using testing::ScriptedRuntime;
using testing::utf8;

// The codes as typed, then as the fields must show them afterwards, and the header made from the
// shown ones.
struct QueryCase {
    const char* name;
    Text origin;
    Text destination;
    Text shownOrigin;
    Text shownDestination;
    Text header;
};

class RouteQueryCodesTest : public ::testing::TestWithParam<QueryCase> { };

TEST_P(RouteQueryCodesTest, WritesCapitalsBackAndShowsTheHeader)
{
    const QueryCase& c = GetParam();
    // An empty string gives an empty route file, so the search has nothing to find; without the
    // argument there would be no file and the query would end in a problem.
    ScriptedRuntime runtime("");
    MainForm form(runtime.services(), testing::pumpAfterEveryMatch());
    runtime.fields().type(Airport::Origin, c.origin);
    runtime.fields().type(Airport::Destination, c.destination);

    form.getRoute();

    EXPECT_EQ(runtime.fields().code(Airport::Origin), c.shownOrigin);
    EXPECT_EQ(runtime.fields().code(Airport::Destination), c.shownDestination);
    EXPECT_EQ(runtime.fields().header(), c.header);
}

// Codes are neither trimmed nor checked. " eddf  " keeps its blanks, so the header has three
// before the dash: two from the code and one from the separator " - ". Two empty codes leave just
// the separator.
INSTANTIATE_TEST_SUITE_P(Codes, RouteQueryCodesTest,
    ::testing::Values(
        QueryCase { "LowerAndMixedCase", u"eddf", u"EdDm", u"EDDF", u"EDDM", u"EDDF - EDDM" },
        QueryCase { "BothEmpty", u"", u"", u"", u"", u" - " },
        QueryCase {
            "BlanksKept", u" eddf  ", u"\teddm ", u" EDDF  ", u"\tEDDM ", u" EDDF   - \tEDDM " },
        QueryCase {
            "AnyLengthDigitsAndPunctuation", u"ed1-f.x", u"k", u"ED1-F.X", u"K", u"ED1-F.X - K" },
        QueryCase { "LettersBeyondAscii", u"\u00e9dd\u00f6", u"\u0111", u"\u00c9DD\u00d6",
            u"\u0110", u"\u00c9DD\u00d6 - \u0110" }),
    testing::CaseName {});

TEST(RouteQueryTest, RunsItsStepsInOrderBeforeTheSearch)
{
    ScriptedRuntime runtime("");
    MainForm form(runtime.services(), testing::pumpAfterEveryMatch());
    runtime.fields().type(Airport::Origin, u"eddf");
    runtime.fields().type(Airport::Destination, u"eddm");

    form.getRoute();

    // The two header reads, at indexes 10 and 11, stand here in alphabetical order, destination
    // first, because the recorded ones are sorted that way before the comparison. Each code is
    // written back and events are pumped before the next field is read.
    const std::vector<std::string> steps { "clearProblem()", "clearRoutes()", "codeText(origin)",
        "upperCase(eddf)", "setCodeText(origin,EDDF)", "pumpEvents()", "codeText(destination)",
        "upperCase(eddm)", "setCodeText(destination,EDDM)", "pumpEvents()", "codeText(destination)",
        "codeText(origin)", "setRouteHeader(EDDF - EDDM)", "routeFilePath()" };
    // The first 14 calls are copied below, which needs at least that many; calls after them belong
    // to the search and are not compared.
    ASSERT_GE(runtime.calls().size(), steps.size());
    std::vector<std::string> calls(
        runtime.calls().begin(), runtime.calls().begin() + std::ssize(steps));
    // The header may read its two fields in either order.
    std::sort(calls.begin() + 10, calls.begin() + 12);
    EXPECT_EQ(calls, steps);
}

// The list starts with an old entry, and the second query finds the first one's results: a query
// that failed to clear the list would leave three entries after the first run and five after the
// second.
TEST(RouteQueryTest, SameQueryTwiceGivesTheSameListAndLeavesTheClipboardAlone)
{
    ScriptedRuntime runtime(routeLine("EDDF", "EDDM", "R1") + routeLine("EDDF", "EDDM", "R2"));
    MainForm form(runtime.services(), testing::pumpAfterEveryMatch());
    runtime.routeList().setEntries({ { u"old entry", 0 } });
    runtime.routeList().select(0);
    runtime.putOnClipboard(u"earlier");
    runtime.fields().type(Airport::Origin, u"eddf");
    runtime.fields().type(Airport::Destination, u"eddm");

    form.getRoute();
    form.getRoute();

    const std::vector<std::string> expected { routeEntry("R1"), routeEntry("R2") };
    EXPECT_EQ(testing::utf8(runtime.routeList().entries()), expected);
    EXPECT_EQ(runtime.routeList().listDescription(), u"2 routes");
    EXPECT_EQ(runtime.clipboard(), u"earlier");
    EXPECT_TRUE(runtime.callsTo("copyToClipboard").empty());
}

// The old entry must go even though nothing replaces it.
TEST(RouteQueryTest, QueryWithoutMatchesLeavesTheListEmptyUnderTheNewHeader)
{
    ScriptedRuntime runtime(routeLine("EDDF", "EDDM", "R"));
    MainForm form(runtime.services(), testing::pumpAfterEveryMatch());
    runtime.routeList().setEntries({ { u"old entry", 0 } });
    runtime.fields().type(Airport::Origin, u"lfpg");
    runtime.fields().type(Airport::Destination, u"egll");

    form.getRoute();

    EXPECT_TRUE(runtime.routeList().entries().empty());
    EXPECT_EQ(runtime.fields().header(), u"LFPG - EGLL");
}

struct FailingCase {
    const char* name;
    const char* service;
    // Which call of the service fails, counted from 1.
    int call;
};

class FailingServiceInTheQueryTest : public ::testing::TestWithParam<FailingCase> { };

TEST_P(FailingServiceInTheQueryTest, EndsTheQueryThereAndShowsTheProblem)
{
    ScriptedRuntime runtime(routeLine("EDDF", "EDDM", "R"));
    MainForm form(runtime.services(), testing::pumpAfterEveryMatch());
    runtime.fields().type(Airport::Origin, u"eddf");
    runtime.fields().type(Airport::Destination, u"eddm");
    runtime.failOn(GetParam().service, GetParam().call);

    form.getRoute();

    // The failing call is recorded as well, so it must stand directly before showProblem; anything
    // in between would mean that the query went on after the failure.
    const std::vector<std::string>& calls = runtime.calls();
    const auto shown = std::ranges::find_if(
        calls, [](const std::string& call) { return call.starts_with("showProblem("); });
    // Both checks have to stop the test: std::prev needs a call before the one found, and reading
    // at the end would be undefined.
    ASSERT_NE(shown, calls.begin());
    ASSERT_NE(shown, calls.end());
    // Only the start is compared, because a recorded call carries its arguments after the name.
    EXPECT_TRUE(std::prev(shown)->starts_with(GetParam().service)) << *std::prev(shown);
    const Text problem = fromUtf8(GetParam().service) + u" failed";
    EXPECT_EQ(runtime.hint().text(), problem);
    EXPECT_TRUE(runtime.routeList().entries().empty());
    EXPECT_EQ(runtime.routeList().listDescription(), u"No routes: " + problem);
}

// The call numbers follow the query's order: codeText reads the origin first, the destination
// second and a field for the header third; upperCase and setCodeText handle the destination on
// their second call.
INSTANTIATE_TEST_SUITE_P(Services, FailingServiceInTheQueryTest,
    ::testing::Values(FailingCase { "ClearProblem", "clearProblem", 1 },
        FailingCase { "ClearRoutes", "clearRoutes", 1 },
        FailingCase { "ReadingTheOrigin", "codeText", 1 },
        FailingCase { "UpperCasingTheDestination", "upperCase", 2 },
        FailingCase { "WritingTheDestinationBack", "setCodeText", 2 },
        FailingCase { "ReadingAFieldForTheHeader", "codeText", 3 },
        FailingCase { "SettingTheHeader", "setRouteHeader", 1 },
        FailingCase { "RouteFilePath", "routeFilePath", 1 }),
    testing::CaseName {});

// Unlike a failure before the search, a failed append does not end the query: the entry is counted
// as lost and the next match is still added.
TEST(FailingServiceInTheSearchTest, FailedAppendLosesOnlyThatEntry)
{
    ScriptedRuntime runtime(routeLine("EDDF", "EDDM", "R1") + routeLine("EDDF", "EDDM", "R2")
        + routeLine("EDDF", "EDDM", "R3"));
    MainForm form(runtime.services(), testing::pumpAfterEveryMatch());
    runtime.fields().type(Airport::Origin, u"EDDF");
    runtime.fields().type(Airport::Destination, u"EDDM");
    runtime.failOn("appendRoute", 2);

    form.getRoute();

    const std::vector<std::string> expected { routeEntry("R1"), routeEntry("R3") };
    EXPECT_EQ(testing::utf8(runtime.routeList().entries()), expected);
    // Two pumps after writing back the codes and one for each of the three matches, the one that
    // could not be appended included.
    EXPECT_EQ(runtime.pumpCount(), 2 + 3);
    EXPECT_EQ(
        utf8(runtime.hint().text()), "1 route could not be added to the list: appendRoute failed");
    EXPECT_EQ(utf8(runtime.routeList().listDescription()),
        "2 routes: 1 route could not be added to the list: appendRoute failed");
}

Text cannotRead(const testing::RouteFileFixture& directory, unsigned long error)
{
    return u"Cannot read " + directory.pathText() + u": " + systemReason(error);
}

// The first query finds no file, the second runs on the same form after the file was written,
// which shows that a problem does not outlast its query.
TEST(RouteQueryTest, MissingRouteFileIsShownUntilTheNextQuery)
{
    ScriptedRuntime runtime;
    MainForm form(runtime.services(), testing::pumpAfterEveryMatch());
    runtime.routeList().setEntries({ { u"old entry", 0 } });
    // The destination stays empty, so the line written later needs an empty destination to match.
    runtime.fields().type(Airport::Origin, u"EDDF");

    form.getRoute();

    EXPECT_TRUE(runtime.routeList().entries().empty());
    EXPECT_EQ(runtime.hint().text(), cannotRead(runtime.routeFile(), testing::missingFileError));
    EXPECT_EQ(runtime.routeList().listDescription(),
        u"No routes: " + cannotRead(runtime.routeFile(), testing::missingFileError));
    // Just the two pumps from the codes: no match was reached.
    EXPECT_EQ(runtime.pumpCount(), 2);

    runtime.routeFile().write(routeLine("EDDF", "", "R"));
    form.getRoute();

    EXPECT_EQ(runtime.callsTo("clearProblem").size(), 2U);
    // A fresh runtime supplies the hint's initial text, so the test need not repeat its wording.
    EXPECT_EQ(runtime.hint().text(), ScriptedRuntime().hint().text());
    EXPECT_EQ(runtime.routeList().entries().size(), 1U);
    EXPECT_EQ(runtime.routeList().listDescription(), u"1 route");
}

// The path exists but cannot be read as a file, which must give the directory's own error and not
// that of a missing file.
TEST(RouteQueryTest, RouteFileThatIsADirectoryIsShown)
{
    ScriptedRuntime runtime;
    MainForm form(runtime.services(), testing::pumpAfterEveryMatch());
    std::filesystem::create_directory(runtime.routeFile().path());

    form.getRoute();

    EXPECT_TRUE(runtime.routeList().entries().empty());
    EXPECT_EQ(runtime.hint().text(), cannotRead(runtime.routeFile(), testing::directoryError));
}

// What was read before the error stays usable: the two complete lines become entries, while the
// third, cut short, must not appear as a shortened route.
TEST(RouteQueryTest, ReadErrorInTheMiddleShowsTheProblemAndKeepsTheEntriesBeforeIt)
{
    ScriptedRuntime runtime;
    const std::string bytes = routeLine("EDDF", "EDDM", "R1") + routeLine("EDDF", "EDDM", "R2")
        + routeLine("EDDF", "EDDM", "R3");
    // The read fails within the third line.
    const auto failingRead
        = [&](const std::filesystem::path&, Text&) -> std::unique_ptr<RouteFile> {
        // Hands over all but the last 5 bytes and reports the loss at exactly that position, where
        // the bytes end. The reason is given as text, so the expected message does not depend on
        // the system's wording.
        return std::make_unique<RouteBytes>(bytes.substr(0, bytes.size() - 5),
            RouteFile::Loss { bytes.size() - 5, u"Input/output error" });
    };
    MainForm form(runtime.services(), testing::pumpAfterEveryMatch(), failingRead);
    runtime.fields().type(Airport::Origin, u"EDDF");
    runtime.fields().type(Airport::Destination, u"EDDM");

    form.getRoute();

    const std::vector<std::string> expected { routeEntry("R1"), routeEntry("R2") };
    EXPECT_EQ(testing::utf8(runtime.routeList().entries()), expected);
    const Text problem = u"Cannot read " + runtime.routeFile().pathText() + u": Input/output error";
    EXPECT_EQ(runtime.hint().text(), problem);
    // The count of entries kept comes first, then the problem; with none kept it would begin "No
    // routes: ".
    EXPECT_EQ(runtime.routeList().listDescription(), u"2 routes: " + problem);
}

} // namespace
} // namespace kelvaro
