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
    std::vector<Text> entries;
    std::int32_t selected;
    Text clipboard;
    bool copies = true;
};

class CopySelectedRouteTest : public ::testing::TestWithParam<CopyCase> { };

TEST_P(CopySelectedRouteTest, EmptiesTheClipboardThenPutsTheEntryWithoutItsFirstTenCharacters)
{
    const CopyCase& c = GetParam();
    ScriptedRuntime runtime;
    MainForm form(runtime, testing::pumpAfterEveryMatch());
    runtime.setEntries(c.entries);
    runtime.select(c.selected);
    runtime.putOnClipboard(u"earlier");

    form.copySelectedRoute();

    EXPECT_EQ(runtime.clipboard(), c.clipboard);
    std::vector<std::string> clipboardCalls;
    std::ranges::copy_if(runtime.calls(), std::back_inserter(clipboardCalls),
        [](const std::string& call) { return call.find("Clipboard") != std::string::npos; });
    const std::vector<std::string> copying { "clearClipboard()",
        "setClipboardText(" + testing::utf8(c.clipboard) + ")" };
    EXPECT_EQ(clipboardCalls, c.copies ? copying : std::vector<std::string> {});
    EXPECT_EQ(runtime.callsTo("listCount").size(), 1U);
}

INSTANTIATE_TEST_SUITE_P(Entries, CopySelectedRouteTest,
    ::testing::Values(
        CopyCase { "FullPrefix", { u"250,350 / ANEKI Y163 NATOR" }, 0, u"ANEKI Y163 NATOR" },
        CopyCase { "BlanksAtBothEndsKept", { u"250,350 /   ROUTE  " }, 0, u"  ROUTE  " },
        CopyCase { "CommasAndSlashesKept", { u"250,350 / A,B / C" }, 0, u"A,B / C" },
        CopyCase { "ShortPrefixLosesRouteCharacters", { u"25, / ROUTE" }, 0, u"E" },
        CopyCase { "TenCharactersGiveEmptyText", { u"250,350 / " }, 0, u"" },
        CopyCase { "FewerThanTenGiveEmptyText", { u", / " }, 0, u"" },
        CopyCase { "SecondOfThree", { u"111,111 / A", u"222,222 / B", u"333,333 / C" }, 1, u"B" },
        CopyCase { "LastOfThree", { u"111,111 / A", u"222,222 / B", u"333,333 / C" }, 2, u"C" },
        CopyCase { "EmptyList", {}, -1, u"earlier", false },
        CopyCase { "NothingSelected", { u"111,111 / A", u"222,222 / B" }, -1, u"earlier", false }),
    testing::CaseName {});

TEST(CopySelectedRouteRepeatTest, EveryClickCopiesAnew)
{
    ScriptedRuntime runtime;
    MainForm form(runtime, testing::pumpAfterEveryMatch());
    runtime.setEntries({ u"111,111 / A" });
    runtime.select(0);

    form.copySelectedRoute();
    form.copySelectedRoute();

    EXPECT_EQ(runtime.callsTo("clearClipboard").size(), 2U);
    EXPECT_EQ(runtime.callsTo("setClipboardText").size(), 2U);
}

struct FailingCopyCase {
    const char* name;
    const char* service;
    Text clipboard;
};

class FailingServiceInTheCopyTest : public ::testing::TestWithParam<FailingCopyCase> { };

TEST_P(FailingServiceInTheCopyTest, EndsTheCopyAndShowsTheProblem)
{
    ScriptedRuntime runtime;
    MainForm form(runtime, testing::pumpAfterEveryMatch());
    runtime.setEntries({ u"111,111 / A", u"222,222 / B" });
    runtime.select(0);
    runtime.putOnClipboard(u"earlier");
    runtime.failAlways(GetParam().service);

    form.copySelectedRoute();

    EXPECT_EQ(runtime.clipboard(), GetParam().clipboard);
    EXPECT_EQ(runtime.hint(), fromUtf8(GetParam().service) + u" failed");
    const std::vector<std::string>& calls = runtime.calls();
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "isListItemSelected(List1,1)"), calls.end());
}

INSTANTIATE_TEST_SUITE_P(Services, FailingServiceInTheCopyTest,
    ::testing::Values(FailingCopyCase { "ListCount", "listCount", u"earlier" },
        FailingCopyCase { "IsListItemSelected", "isListItemSelected", u"earlier" },
        FailingCopyCase { "ListItemText", "listItemText", u"earlier" },
        FailingCopyCase { "ClearClipboard", "clearClipboard", u"earlier" },
        FailingCopyCase { "SetClipboardTextLeavesItEmpty", "setClipboardText", u"" }),
    testing::CaseName {});

} // namespace
} // namespace kelvaro
