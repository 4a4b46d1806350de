/*
 * Runs the form's query against a scripted runtime that logs service calls, can make a chosen call
 * fail and can act at a chosen event pump. A query clears the problem and the list, writes each
 * code back in capitals with a pump after it, sets the header, then searches the route file from
 * the call to programDirectory() on. The tests check that order, what the list, header and
 * clipboard hold afterwards, and how failures before and during the search differ: the first end
 * the query, the second cost single entries.
 */
#include "lookup/Utf8.h"
#include "support/CaseName.h"
#include "support/RouteLines.h"
#include "support/ScriptedRuntime.h"

#include <gtest/gtest.h>

#include <algorithm>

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
    // An empty route file keeps the search from adding anything, so the case is about the fields
    // and the header alone.
    ScriptedRuntime runtime("");
    Form1 form(runtime, testing::frozenClock());
    runtime.type(Control::Text3, c.origin);
    runtime.type(Control::Text4, c.destination);

    form.Command1_Click();

    EXPECT_EQ(runtime.field(Control::Text3), c.shownOrigin);
    EXPECT_EQ(runtime.field(Control::Text4), c.shownDestination);
    EXPECT_EQ(runtime.label3(), c.header);
}

// Codes are neither trimmed nor checked, and the header joins them with " - " as they stand: two
// blanks after EDDF and the one before the dash make three.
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
    Form1 form(runtime, testing::frozenClock());
    runtime.type(Control::Text3, u"eddf");
    runtime.type(Control::Text4, u"eddm");

    // The log is expected to begin with this click, so building the form and typing must log
    // nothing, or the steps below would shift.
    form.Command1_Click();

    const std::vector<std::string> steps { "clearProblem()", "clearList(List1)", "fieldText(Text3)",
        "upperCase(eddf)", "setFieldText(Text3,EDDF)", "pumpEvents()", "fieldText(Text4)",
        "upperCase(eddm)", "setFieldText(Text4,EDDM)", "pumpEvents()", "fieldText(Text3)",
        "fieldText(Text4)", "setLabelCaption(Label3,EDDF - EDDM)", "programDirectory()" };
    // The copy below takes the first 14 calls and would run past the end of a shorter log. Calls
    // the search makes later are not compared.
    ASSERT_GE(runtime.calls().size(), steps.size());
    std::vector<std::string> calls(
        runtime.calls().begin(), runtime.calls().begin() + std::ssize(steps));
    // The header may read its two fields in either order.
    std::sort(calls.begin() + 10, calls.begin() + 12);
    EXPECT_EQ(calls, steps);
}

TEST(RouteQueryTest, SameQueryTwiceGivesTheSameListAndLeavesTheClipboardAlone)
{
    ScriptedRuntime runtime(routeLine("EDDF", "EDDM", "R1") + routeLine("EDDF", "EDDM", "R2"));
    Form1 form(runtime, testing::frozenClock());
    runtime.setEntries({ u"old entry" });
    runtime.select(0);
    runtime.putOnClipboard(u"earlier");
    runtime.type(Control::Text3, u"eddf");
    runtime.type(Control::Text4, u"eddm");

    form.Command1_Click();
    // The second click would leave four entries if the list were not cleared first. The entry
    // selected before the first click must not reach the clipboard while the list is emptied.
    form.Command1_Click();

    const std::vector<std::string> expected { routeEntry("R1"), routeEntry("R2") };
    EXPECT_EQ(testing::utf8(runtime.entries()), expected);
    EXPECT_EQ(runtime.clipboard(), u"earlier");
    EXPECT_TRUE(runtime.callsTo("clearClipboard").empty());
    EXPECT_TRUE(runtime.callsTo("setClipboardText").empty());
}

TEST(RouteQueryTest, QueryWithoutMatchesLeavesTheListEmptyUnderTheNewHeader)
{
    ScriptedRuntime runtime(routeLine("EDDF", "EDDM", "R"));
    Form1 form(runtime, testing::frozenClock());
    runtime.setEntries({ u"old entry" });
    runtime.type(Control::Text3, u"lfpg");
    runtime.type(Control::Text4, u"egll");

    form.Command1_Click();

    EXPECT_TRUE(runtime.entries().empty());
    // The header is set before the search, so it names the new codes even when no line matches.
    EXPECT_EQ(runtime.label3(), u"LFPG - EGLL");
}

std::ptrdiff_t searchReadsOf(const ScriptedRuntime& runtime, const std::string& call)
{
    const std::vector<std::string>& calls = runtime.calls();
    // Counting starts here because the query has by then read each field twice, for the capitals
    // and for the header. Without a search the range is empty and the count is 0. Meant for a
    // single query, as a second one's earlier reads would be counted too.
    const auto searchStart = std::find(calls.begin(), calls.end(), "programDirectory()");
    return std::count(searchStart, calls.end(), call);
}

TEST(RouteQueryTest, SearchReadsAFieldAgainOnlyOnceItMayHaveChanged)
{
    ScriptedRuntime runtime(routeLine("EDDF", "EDDM", "R1") + routeLine("EDDF", "EDDK", "R2")
        + routeLine("EDDF", "EDDK", "R3"));
    Form1 form(runtime, testing::frozenClock());
    runtime.type(Control::Text3, u"EDDF");
    runtime.type(Control::Text4, u"EDDM");
    // After the first line's pump.
    runtime.atPump(3, [&] { runtime.type(Control::Text4, u"EDDK"); });
    form.Command1_Click();

    // R1 matches the first destination; the typing at pump 3 comes before R2 is tested, so R2 and
    // R3 match the second. Three lines cost two reads of each field, as nothing changes between R2
    // and R3.
    const std::vector<std::string> expected { routeEntry("R1"), routeEntry("R2"),
        routeEntry("R3") };
    EXPECT_EQ(testing::utf8(runtime.entries()), expected);
    EXPECT_EQ(searchReadsOf(runtime, "fieldText(Text3)"), 2);
    EXPECT_EQ(searchReadsOf(runtime, "fieldText(Text4)"), 2);
}

TEST(RouteQueryTest, SearchReadsAFieldAgainAfterTheReadFailed)
{
    ScriptedRuntime runtime(routeLine("EDDF", "EDDM", "R1") + routeLine("EDDF", "EDDM", "R2"));
    Form1 form(runtime, testing::frozenClock());
    runtime.type(Control::Text3, u"EDDF");
    runtime.type(Control::Text4, u"EDDM");
    // The query reads four times; the fifth read is the search's origin, the
    // sixth its destination for the first line.
    runtime.failOn("fieldText", 6);
    form.Command1_Click();

    // R1 is lost because its destination could not be read. The failure must not be kept as the
    // field's value: the next line reads the field again and R2 is found. The failed call is in
    // the log, so the count is 2.
    const std::vector<std::string> expected { routeEntry("R2") };
    EXPECT_EQ(testing::utf8(runtime.entries()), expected);
    EXPECT_EQ(searchReadsOf(runtime, "fieldText(Text4)"), 2);
}

struct FailingCase {
    const char* name;
    const char* service;
    // Counts from 1 among the calls to this service alone, from the start of the query.
    int call;
};

class FailingServiceInTheQueryTest : public ::testing::TestWithParam<FailingCase> { };

TEST_P(FailingServiceInTheQueryTest, EndsTheQueryThereAndShowsTheProblem)
{
    ScriptedRuntime runtime(routeLine("EDDF", "EDDM", "R"));
    Form1 form(runtime, testing::frozenClock());
    runtime.type(Control::Text3, u"eddf");
    runtime.type(Control::Text4, u"eddm");
    runtime.failOn(GetParam().service, GetParam().call);

    form.Command1_Click();

    const std::vector<std::string>& calls = runtime.calls();
    // Keeps the index below from wrapping round on a log of fewer than two calls.
    ASSERT_GE(calls.size(), 2U);
    // The failed call must be last but one: a single call follows it, and no later step of the
    // query has run.
    EXPECT_TRUE(calls[calls.size() - 2].starts_with(GetParam().service)) << calls[calls.size() - 2];
    EXPECT_EQ(runtime.label5(), fromUtf8(GetParam().service) + u" failed");
    EXPECT_TRUE(runtime.entries().empty());
}

// Listed in the order of the query's steps. Reads 1 and 2 of fieldText fetch the codes for the
// capitals, so the third is the first of the header's two; the second upperCase fails when the
// origin is already written back.
INSTANTIATE_TEST_SUITE_P(Services, FailingServiceInTheQueryTest,
    ::testing::Values(FailingCase { "ClearProblem", "clearProblem", 1 },
        FailingCase { "ClearList", "clearList", 1 },
        FailingCase { "ReadingTheOrigin", "fieldText", 1 },
        FailingCase { "UpperCasingTheDestination", "upperCase", 2 },
        FailingCase { "WritingTheDestinationBack", "setFieldText", 2 },
        FailingCase { "ReadingAFieldForTheHeader", "fieldText", 3 },
        FailingCase { "SettingTheHeader", "setLabelCaption", 1 },
        FailingCase { "ProgramDirectory", "programDirectory", 1 }),
    testing::CaseName {});

TEST(FailingServiceInTheSearchTest, FailedAppendLosesOnlyThatEntry)
{
    ScriptedRuntime runtime(routeLine("EDDF", "EDDM", "R1") + routeLine("EDDF", "EDDM", "R2")
        + routeLine("EDDF", "EDDM", "R3"));
    Form1 form(runtime, testing::frozenClock());
    runtime.type(Control::Text3, u"EDDF");
    runtime.type(Control::Text4, u"EDDM");
    runtime.failOn("appendListItem", 2);

    form.Command1_Click();

    const std::vector<std::string> expected { routeEntry("R1"), routeEntry("R3") };
    EXPECT_EQ(testing::utf8(runtime.entries()), expected);
    // The line whose entry failed is pumped for like the others: two pumps for the codes and three
    // for the lines.
    EXPECT_EQ(runtime.pumpCount(), 2 + 3);
    EXPECT_EQ(
        utf8(runtime.label5()), "1 route could not be added to the list: appendListItem failed");
}

// Serves both a missing file and a directory in its place, as the message differs only in the
// system's reason.
Text cannotRead(const testing::RouteFileFixture& directory, int error)
{
    return u"Cannot read " + directory.pathText() + u": " + fromUtf8(std::strerror(error));
}

TEST(RouteQueryTest, MissingRouteFileIsShownUntilTheNextQuery)
{
    ScriptedRuntime runtime;
    Form1 form(runtime, testing::frozenClock());
    runtime.setEntries({ u"old entry" });
    runtime.type(Control::Text3, u"EDDF");

    form.Command1_Click();

    // The old entry is gone although no file could be read, as the list is cleared before the
    // search.
    EXPECT_TRUE(runtime.entries().empty());
    EXPECT_EQ(runtime.label5(), cannotRead(runtime.routeFile(), ENOENT));
    EXPECT_EQ(runtime.pumpCount(), 2);

    // The route has an empty destination, which matches the destination field left empty.
    runtime.routeFile().write(routeLine("EDDF", "", "R"));
    form.Command1_Click();

    EXPECT_EQ(runtime.callsTo("clearProblem").size(), 2U);
    // A fresh runtime supplies the label's starting text, so the old problem must be gone and not
    // merely replaced.
    EXPECT_EQ(runtime.label5(), ScriptedRuntime().label5());
    EXPECT_EQ(runtime.entries().size(), 1U);
}

TEST(RouteQueryTest, RouteFileThatIsADirectoryIsShown)
{
    ScriptedRuntime runtime;
    Form1 form(runtime, testing::frozenClock());
    std::filesystem::create_directory(runtime.routeFile().path());

    // With nothing typed the query still goes on to the route file, so the problem shows even for
    // empty codes.
    form.Command1_Click();

    EXPECT_TRUE(runtime.entries().empty());
    EXPECT_EQ(runtime.label5(), cannotRead(runtime.routeFile(), testing::directoryOpenError));
}

} // namespace
} // namespace kelvaro
