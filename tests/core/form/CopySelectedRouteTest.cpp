/*
 * Checks what copySelectedRoute puts on the clipboard, using a scripted runtime in place of the
 * window. A test fills and selects in the list, or lets a search fill it, then copies and looks at
 * the clipboard, the recorded service calls and the hint. Where a copy must not happen, the
 * clipboard is given "earlier" beforehand, so that an untouched clipboard can be told from an
 * empty one.
 */
#include "core/text/Utf8.h"
#include "support/CaseName.h"
#include "support/ScriptedRuntime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace kelvaro {
namespace {

using testing::ScriptedRuntime;

struct CopyCase {
    const char* name;
    std::vector<ListEntry> entries;
    // Counted from 0; -1 selects nothing.
    int selected;
    Text clipboard;
    // When false, no clipboard call at all may be made, and clipboard holds the text that was
    // there before.
    bool copies = true;
};

// The leading :: reaches GoogleTest's namespace; plain testing in these tests is the project's
// own, with the scripted runtime in it.
class CopySelectedRouteTest : public ::testing::TestWithParam<CopyCase> { };

TEST_P(CopySelectedRouteTest, PutsTheSelectedEntrysRouteTextAloneOnTheClipboard)
{
    const CopyCase& c = GetParam();
    ScriptedRuntime runtime;
    MainForm form(runtime.services(), testing::pumpAfterEveryMatch());
    runtime.routeList().setEntries(c.entries);
    runtime.routeList().select(c.selected);
    runtime.putOnClipboard(u"earlier");

    form.copySelectedRoute();

    EXPECT_EQ(runtime.clipboard(), c.clipboard);
    std::vector<std::string> clipboardCalls;
    // Filtering by a part of the name catches other clipboard calls too, not just the expected
    // one.
    std::ranges::copy_if(runtime.calls(), std::back_inserter(clipboardCalls),
        [](const std::string& call) { return call.find("Clipboard") != std::string::npos; });
    const std::vector<std::string> copying { "copyToClipboard(" + testing::utf8(c.clipboard)
        + ")" };
    EXPECT_EQ(clipboardCalls, c.copies ? copying : std::vector<std::string> {});
    // The selection is asked for, not looked for entry by entry.
    EXPECT_TRUE(runtime.callsTo("routeCount").empty());
    // One question is enough even when nothing is selected.
    EXPECT_EQ(runtime.callsTo("selectedRoute").size(), 1U);
}

// The number is the length of what stands before the route: "111,111 / " has 10 characters, so the
// copy is expected to start at index 10, with "A".
const std::vector<ListEntry> threeEntries { { u"111,111 / A", 10 }, { u"222,222 / B", 10 },
    { u"333,333 / C", 10 } };

// The stored prefix length decides where the route starts, not a fixed width or a search for a
// slash. "25, / ROUTE" has a prefix of 6 and gives "ROUTE", where a fixed 10 would leave only "E";
// in "250,350 / A,B / C" the second slash belongs to the route. With "250,350 / " an empty text is
// still copied and replaces "earlier".
INSTANTIATE_TEST_SUITE_P(Entries, CopySelectedRouteTest,
    ::testing::Values(CopyCase { "FullPrefix", { { u"250,350 / ANEKI Y163 NATOR", 10 } }, 0,
                          u"ANEKI Y163 NATOR" },
        CopyCase { "BlanksAtBothEndsKept", { { u"250,350 /   ROUTE  ", 10 } }, 0, u"  ROUTE  " },
        CopyCase { "CommasAndSlashesKept", { { u"250,350 / A,B / C", 10 } }, 0, u"A,B / C" },
        CopyCase { "ShortPrefixKeepsTheWholeRouteText", { { u"25, / ROUTE", 6 } }, 0, u"ROUTE" },
        CopyCase { "EmptyRouteText", { { u"250,350 / ", 10 } }, 0, u"" },
        CopyCase { "SecondOfThree", threeEntries, 1, u"B" },
        CopyCase { "LastOfThree", threeEntries, 2, u"C" },
        CopyCase { "EmptyList", {}, -1, u"earlier", false },
        CopyCase { "NothingSelected", threeEntries, -1, u"earlier", false }),
    testing::CaseName {});

struct LineCopyCase {
    const char* name;
    std::string line;
    Text clipboard;
};

class CopyFromTheSearchTest : public ::testing::TestWithParam<LineCopyCase> { };

// The entry that the search made from the line, selected and copied.
TEST_P(CopyFromTheSearchTest, TakesTheRouteTextWhole)
{
    ScriptedRuntime runtime(GetParam().line);
    MainForm form(runtime.services(), testing::pumpAfterEveryMatch());
    runtime.fields().type(Airport::Origin, u"EDDF");
    runtime.fields().type(Airport::Destination, u"EDDM");
    form.getRoute();
    // Stops the test here if the search found nothing, because the selection below needs row 0 to
    // exist.
    ASSERT_EQ(runtime.routeList().entries().size(), 1U);
    runtime.routeList().select(0);

    form.copySelectedRoute();

    EXPECT_EQ(runtime.clipboard(), GetParam().clipboard);
}

// The second line's bytes are split into several literals because a hex escape takes in every hex
// digit after it: \x80 followed directly by "EDDF" or "0" would be read as one longer escape. The
// emoji is four bytes in the file but two UTF-16 units in a Text, so a prefix length counted in
// the wrong units would cut the route in the wrong place.
INSTANTIATE_TEST_SUITE_P(Lines, CopyFromTheSearchTest,
    ::testing::Values(LineCopyCase { "PrefixValuesCutShortByTheLineEnd",
                          "\"EDDF,EDDM\",,,xxROUTE\r\n", u"ROUTE" },
        LineCopyCase { "CharactersBeyondSixteenBitsInPrefixAndRoute",
            "\xF0\x9F\x98\x80"
            "EDDF,EDDM , 2\xF0\x9F\x98\x80"
            "0   350,,  \xF0\x9F\x98\x80R\xF0\x9F\x98\x80\r\n",
            u"\U0001F600R\U0001F600" }),
    testing::CaseName {});

// The second copy must reach the clipboard although the same route was just put there.
TEST(CopySelectedRouteRepeatTest, EveryClickCopiesAnew)
{
    ScriptedRuntime runtime;
    MainForm form(runtime.services(), testing::pumpAfterEveryMatch());
    runtime.routeList().setEntries({ { u"111,111 / A", 10 } });
    runtime.routeList().select(0);

    form.copySelectedRoute();
    form.copySelectedRoute();

    EXPECT_EQ(runtime.callsTo("copyToClipboard").size(), 2U);
}

struct FailingCopyCase {
    const char* name;
    const char* service;
    Text clipboard;
};

class FailingServiceInTheCopyTest : public ::testing::TestWithParam<FailingCopyCase> { };

// A failure in either service must not escape from copySelectedRoute: it ends up in the hint as
// the service's name and " failed", and the old clipboard text stays.
TEST_P(FailingServiceInTheCopyTest, EndsTheCopyAndShowsTheProblem)
{
    ScriptedRuntime runtime;
    MainForm form(runtime.services(), testing::pumpAfterEveryMatch());
    runtime.routeList().setEntries({ { u"111,111 / A", 10 }, { u"222,222 / B", 10 } });
    runtime.routeList().select(0);
    runtime.putOnClipboard(u"earlier");
    runtime.failAlways(GetParam().service);

    form.copySelectedRoute();

    EXPECT_EQ(runtime.clipboard(), GetParam().clipboard);
    EXPECT_EQ(runtime.hint().text(), fromUtf8(GetParam().service) + u" failed");
}

INSTANTIATE_TEST_SUITE_P(Services, FailingServiceInTheCopyTest,
    ::testing::Values(FailingCopyCase { "SelectedRoute", "selectedRoute", u"earlier" },
        FailingCopyCase { "CopyToClipboard", "copyToClipboard", u"earlier" }),
    testing::CaseName {});

// Running out of memory gets a wording of its own instead of the failed service's message.
TEST(CopySelectedRouteWithoutMemoryTest, LeavesTheClipboardAsItWasAndSaysWhy)
{
    ScriptedRuntime runtime;
    MainForm form(runtime.services(), testing::pumpAfterEveryMatch());
    runtime.routeList().setEntries({ { u"111,111 / A", 10 } });
    runtime.routeList().select(0);
    runtime.putOnClipboard(u"earlier");
    runtime.runOutOfMemoryOn("copyToClipboard", 1);

    form.copySelectedRoute();

    EXPECT_EQ(runtime.clipboard(), u"earlier");
    EXPECT_EQ(runtime.hint().text(), u"Not enough memory to copy the route");
}

} // namespace
} // namespace kelvaro
