/*
 * Works a shown window through posted mouse and key messages, and through direct calls to its
 * route list and hint, then checks focus, list, tooltips, hint and clipboard. Posted input has no
 * effect until the test's own thread pumps it, so results are awaited with processUntil or read
 * after processPending. The clipboard and the thread's key state outlast a single step: tests put
 * a known text on the clipboard before they look for a copy, and let a held modifier key go again.
 */
#include "MainWindowFixture.h"

#include "core/text/Utf8.h"
#include "support/AllocationLimit.h"
#include "win32/HintLabel.h"
#include "win32/RouteListBox.h"

#include <commctrl.h>
#include <windowsx.h>

#include <atomic>
#include <functional>
#include <string_view>
#include <thread>
#include <vector>

namespace kelvaro {
namespace {

using MainWindowEventsTest = MainWindowFixture;

// Built from the first line of sampleRoutes: the fields 340 and IFR joined by a comma, then " / "
// and the route.
const Text firstEntry = u"340,IFR / ANEKI Y163 NATOR T161 ERNAS";
const Text secondEntry = u"360,IFR / TOBAK Z74 RUDUS";

// Posted key messages leave the thread's key state alone, so a modifier has to be set here to
// count as held. The high bit, 0x80, means down. The other 255 keys are written back as they were
// read, and the caller must let the key go again.
void setKey(BYTE key, bool down)
{
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[key] = down ? 0x80 : 0;
    SetKeyboardState(keys);
}

void setShiftKey(bool down)
{
    setKey(VK_SHIFT, down);
}

// The pointer's place in the middle of a row, in the list's coordinates.
LPARAM rowPoint(HWND list, int row)
{
    RECT item {};
    SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    // A row from y 16 to y 32 gives y 24, five pixels in from its left edge.
    return MAKELPARAM(item.left + 5, (item.top + item.bottom) / 2);
}

// Both points are worked out at once, before the messages are handled, so the row must already be
// in the list box.
void clickRow(HWND list, int row)
{
    PostMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, rowPoint(list, row));
    PostMessageW(list, WM_LBUTTONUP, 0, rowPoint(list, row));
}

// The tooltip whose tool is the window tool: the window itself for the
// hint's place, the list for its rows.
HWND tipOf(HWND tool)
{
    // The callback captures nothing, as a Win32 callback must, so the tool sought and the window
    // found travel through its LPARAM.
    struct Search {
        HWND tool;
        HWND found;
    } search { tool, nullptr };
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND candidate, LPARAM result) -> BOOL {
            auto& wanted = *reinterpret_cast<Search*>(result);
            wchar_t name[64] {};
            GetClassNameW(candidate, name, 64);
            TTTOOLINFOW info {};
            // A tooltip knows a tool by its window and id together, and id 1 is used for both
            // tools. A tooltip window without that pair answers 0 and is passed over.
            info.cbSize = sizeof info;
            info.hwnd = wanted.tool;
            info.uId = 1;
            if (std::wstring_view(name) == TOOLTIPS_CLASSW
                && SendMessageW(candidate, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&info))) {
                wanted.found = candidate;
            }
            // TRUE carries the enumeration on to the next window; with no match at all, found
            // stays null.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// What that tooltip says.
Text tipText(HWND tool)
{
    // The buffer starts zeroed, so a tooltip that writes nothing reads as an empty text.
    std::vector<wchar_t> text(65536);
    TTTOOLINFOW info {};
    info.cbSize = sizeof info;
    info.hwnd = tool;
    info.uId = 1;
    info.lpszText = text.data();
    SendMessageW(tipOf(tool), TTM_GETTEXTW, text.size(), reinterpret_cast<LPARAM>(&info));
    return Text(reinterpret_cast<const char16_t*>(text.data()));
}

TEST_F(MainWindowEventsTest, TabMovesTheFocusInTabOrderAndShiftTabBack)
{
    const Control forwards[] = { Control::DestinationField, Control::GetRouteButton,
        Control::EndProgramButton, Control::RouteList, Control::OriginField };
    // The last step wraps from the list round to the origin field, so Shift+Tab from there has to
    // wrap the other way, back to the list.
    for (Control next : forwards) {
        pressKey(GetFocus(), VK_TAB);
        EXPECT_TRUE(processUntil([&] { return GetFocus() == handleOf(next); }))
            << static_cast<int>(next);
    }
    setShiftKey(true);
    pressKey(GetFocus(), VK_TAB);
    // Shift must stay down until the posted Tab has been handled, so the wait comes before the
    // release.
    const bool wentBack = processUntil([&] { return GetFocus() == handleOf(Control::RouteList); });
    setShiftKey(false);
    EXPECT_TRUE(wentBack);
}

TEST_F(MainWindowEventsTest, EnterAndEscapeInAFieldPressNoButtonAndRunNothing)
{
    typeInto(Control::OriginField, u"eddf");
    // Dialog-style key handling would turn Enter into the default button and Escape into cancel.
    // Both keys are pumped before the checks, which look for traces of either.
    for (int key : { VK_RETURN, VK_ESCAPE }) {
        pressKey(handleOf(Control::OriginField), static_cast<WPARAM>(key));
    }
    processPending();
    EXPECT_EQ(textOf(Control::OriginField), u"eddf") << "a query would have upper-cased it";
    EXPECT_EQ(textOf(Control::RouteHeader), u"");
    EXPECT_FALSE(quitPosted_);
    EXPECT_EQ(GetFocus(), handleOf(Control::OriginField));
}

TEST_F(MainWindowEventsTest, EnterOnAFocusedButtonPressesIt)
{
    typeInto(Control::OriginField, u"eddf");
    typeInto(Control::DestinationField, u"eddm");
    SetFocus(handleOf(Control::GetRouteButton));
    pressKey(handleOf(Control::GetRouteButton), VK_RETURN);
    EXPECT_TRUE(processUntil([&] { return listCount() == 3; }));
}

TEST_F(MainWindowEventsTest, GetTheRouteListsTheMatchingRoutesInFileOrder)
{
    // Of the five lines in sampleRoutes, those to LOWW and from LFPG don't match, which leaves
    // three. The codes are typed in lower case and come back in capitals in the header and in both
    // fields.
    query(u"eddf", u"eddm", 3);
    EXPECT_EQ(listEntry(0), firstEntry);
    EXPECT_EQ(listEntry(1), secondEntry);
    EXPECT_EQ(listEntry(2), u"280,VFR / DIRECT J\u00fcRGEN");
    EXPECT_EQ(textOf(Control::RouteHeader), u"EDDF - EDDM");
    EXPECT_EQ(textOf(Control::OriginField), u"EDDF");
    EXPECT_EQ(textOf(Control::DestinationField), u"EDDM");
}

// The row shows a long entry cut (see the accessibility tests); the window
// keeps it whole for the copy until the list is cleared.
TEST_F(MainWindowEventsTest, LongEntryIsKeptWholeUntilTheListIsCleared)
{
    const Text route(20000, u'r');
    // The 10 is where the route begins: "ABC,001 / " has ten characters, so routeText() gives what
    // follows them.
    runtime_->window().routeList().appendRoute({ u"ABC,001 / " + route, 10 });
    EXPECT_EQ(runtime_->window().routeList().entry(0).routeText(), route);
    runtime_->window().routeList().clearRoutes();
    runtime_->window().routeList().appendRoute({ u"ABC,001 / R", 10 });
    EXPECT_EQ(runtime_->window().routeList().entry(0).routeText(), u"R");
}

TEST_F(MainWindowEventsTest, TheListScrollsSidewaysAsFarAsItsWidestEntry)
{
    runtime_->window().routeList().appendRoute({ u"ABC,001 / SHORT", 10 });
    const HWND list = handleOf(Control::RouteList);
    RECT client {};
    GetClientRect(list, &client);
    // An extent no wider than the client area leaves nothing to scroll to.
    EXPECT_LE(SendMessageW(list, LB_GETHORIZONTALEXTENT, 0, 0), client.right);
    runtime_->window().routeList().appendRoute({ u"ABC,002 / " + Text(400, u'W'), 10 });
    // The list widens as it is drawn again, at a pump.
    EXPECT_TRUE(processUntil([&] {
        runtime_->pumpEvents();
        return SendMessageW(list, LB_GETHORIZONTALEXTENT, 0, 0) > 2 * client.right;
    }));
    // Clearing takes the extent back to 0 at once, without a pump, so a later short list doesn't
    // inherit the old width.
    runtime_->window().routeList().clearRoutes();
    EXPECT_EQ(SendMessageW(list, LB_GETHORIZONTALEXTENT, 0, 0), 0);
}

// A letter whose capital is longer (sharp s, a ligature) stays as it is.
TEST_F(MainWindowEventsTest, UpperCasingKeepsEachCharactersPlace)
{
    EXPECT_EQ(runtime_->upperCase(u"stra\u00dfe \ufb01x \u00e9"), u"STRA\u00dfE \ufb01X \u00c9");
}

TEST_F(MainWindowEventsTest, SelectingAnEntryByMouseOrKeyboardPutsItsRouteOnTheClipboard)
{
    putOnClipboard(u"before");
    query(u"EDDF", u"EDDM", 3);
    EXPECT_EQ(clipboardText(), u"before") << "filling the list selects nothing";

    HWND list = handleOf(Control::RouteList);
    clickRow(list, 0);
    EXPECT_TRUE(processUntil([] { return clipboardText() == u"ANEKI Y163 NATOR T161 ERNAS"; }));

    // The click left row 0 selected, so Down moves to row 1.
    pressKey(list, VK_DOWN);
    EXPECT_TRUE(processUntil([] { return clipboardText() == u"TOBAK Z74 RUDUS"; }));
}

// Something else was copied meanwhile: a click on the selected route, or the
// system's copy keys, copy it again.
TEST_F(MainWindowEventsTest, AClickOnTheSelectedRouteOrACopyKeyCopiesItAgain)
{
    HWND list = handleOf(Control::RouteList);
    query(u"EDDF", u"EDDM", 3);
    putOnClipboard(u"elsewhere");
    // Control is held until processPending has handled the key, since the state is looked up as
    // the message is processed, not as it is posted.
    setKey(VK_CONTROL, true);
    pressKey(list, 'C');
    processPending();
    setKey(VK_CONTROL, false);
    EXPECT_EQ(clipboardText(), u"elsewhere") << "with nothing selected";

    clickRow(list, 1);
    ASSERT_TRUE(processUntil([] { return clipboardText() == u"TOBAK Z74 RUDUS"; }));
    const std::pair<const char*, std::function<void()>> again[] = {
        { "click", [&] { clickRow(list, 1); } },
        { "Ctrl+C", [&] { pressKey(list, 'C'); } },
        { "Ctrl+Insert", [&] { pressKey(list, VK_INSERT); } },
    };
    for (const auto& [name, copy] : again) {
        SCOPED_TRACE(name);
        // The route is still on the clipboard from the round before, so without other text in
        // between a copy that never happened would pass.
        putOnClipboard(u"elsewhere");
        // The click runs without Control, the two key rows with it. The string_view compares
        // characters, where two plain pointers would compare addresses.
        setKey(VK_CONTROL, std::string_view(name) != "click");
        copy();
        EXPECT_TRUE(processUntil([] { return clipboardText() == u"TOBAK Z74 RUDUS"; }))
            << "clipboard: " << toUtf8(clipboardText());
        setKey(VK_CONTROL, false);
    }
    EXPECT_EQ(runtime_->window().routeList().selectedRoute()->text, listEntry(1));
}

// Wrapped at the list's width by the tooltip, cut to the screen's height.
TEST_F(MainWindowEventsTest, ARowWiderThanTheListTellsItsEntryInATooltipThatFitsTheScreen)
{
    Text longRoute;
    // Each piece has 11 characters, so the loop stops after 3455 of them, at 38005.
    while (longRoute.size() < 38000) {
        longRoute += u"ANEKI Y163 ";
    }
    const Text entries[]
        = { u"ABC,001 / SHORT", u"ABC,002 / " + Text(300, u'W'), u"ABC,003 / " + longRoute };
    for (const Text& entry : entries) {
        runtime_->window().routeList().appendRoute({ entry, 10 });
    }
    // rowPoint asks the list box for a row's rectangle, so the appended rows must have reached it
    // before the first pointer move.
    window().routeList().showPending();
    HWND list = handleOf(Control::RouteList);
    // The tooltip's text follows the row under the pointer, so the move is pumped before the text
    // is read.
    const auto tipFor = [&](int row) {
        PostMessageW(list, WM_MOUSEMOVE, 0, rowPoint(list, row));
        processPending();
        return tipText(list);
    };
    EXPECT_EQ(tipFor(0), u"") << "a row that fits has no tooltip";
    EXPECT_EQ(tipFor(1), entries[1]);
    const Text cut = tipFor(2);
    ASSERT_GT(cut.size(), 100u);
    EXPECT_LT(cut.size(), INFOTIPSIZE);
    // All but the last character must be the entry's own beginning; the last is the ellipsis that
    // marks the cut.
    EXPECT_TRUE(entries[2].starts_with(cut.substr(0, cut.size() - 1)));
    EXPECT_EQ(cut.back(), u'\u2026');
    // Shown once the pointer rests on the row.
    POINT pointer { GET_X_LPARAM(rowPoint(list, 2)), GET_Y_LPARAM(rowPoint(list, 2)) };
    // The posted message takes list coordinates but SetCursorPos takes screen coordinates, hence
    // the conversion.
    ClientToScreen(list, &pointer);
    SetCursorPos(pointer.x, pointer.y);
    PostMessageW(list, WM_MOUSEMOVE, 0, rowPoint(list, 2));
    EXPECT_TRUE(processUntil([&] { return IsWindowVisible(tipOf(list)) != FALSE; }));
    RECT tip {};
    GetWindowRect(tipOf(list), &tip);
    MONITORINFO monitor { sizeof monitor, {}, {}, 0 };
    GetMonitorInfoW(MonitorFromWindow(list, MONITOR_DEFAULTTONEAREST), &monitor);
    // rcWork leaves out the taskbar, so the tooltip has to fit the usable height of the list's
    // monitor.
    EXPECT_LE(tip.bottom - tip.top, monitor.rcWork.bottom - monitor.rcWork.top);
    RECT client {};
    GetClientRect(list, &client);
    // The tooltip may be wider than the list's client area by two borders and 20 pixels for its
    // own margins.
    EXPECT_LE(tip.right - tip.left, client.right + 2 * GetSystemMetrics(SM_CXBORDER) + 20);
    runtime_->window().routeList().clearRoutes();
    EXPECT_EQ(tipText(list), u"");
}

// While nothing is selected, Down, Up and Home select the first route, End
// the last, in both windows.
TEST_F(MainWindowEventsTest, TheFirstKeyInTheListSelectsAndCopiesARoute)
{
    const std::pair<WPARAM, Text> keys[] = { { VK_END, u"DIRECT J\u00fcRGEN" },
        { VK_DOWN, u"ANEKI Y163 NATOR T161 ERNAS" }, { VK_UP, u"ANEKI Y163 NATOR T161 ERNAS" },
        { VK_HOME, u"ANEKI Y163 NATOR T161 ERNAS" } };
    for (const auto& [key, route] : keys) {
        SCOPED_TRACE(key);
        putOnClipboard(u"before");
        // A new query in each round fills the list afresh with nothing selected, so every key
        // meets the same starting state.
        query(u"EDDF", u"EDDM", 3);
        pressKey(handleOf(Control::RouteList), key);
        EXPECT_TRUE(processUntil([&] { return clipboardText() == route; }))
            << "clipboard: " << toUtf8(clipboardText());
    }
}

TEST_F(MainWindowEventsTest, ADoubleClickEmptiesThatFieldAlone)
{
    struct Row {
        Control clicked;
        Control other;
        Text otherText;
    };
    const Row rows[] = { { Control::OriginField, Control::DestinationField, u"EDDM" },
        { Control::DestinationField, Control::OriginField, u"EDDF" } };
    for (const Row& row : rows) {
        query(u"EDDF", u"EDDM", 3);
        // The double click is posted as one finished message, so the test doesn't depend on the
        // system's double-click time.
        PostMessageW(handleOf(row.clicked), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
        EXPECT_TRUE(processUntil([&] { return textOf(row.clicked).empty(); }));
        EXPECT_EQ(textOf(row.other), row.otherText);
        EXPECT_EQ(listCount(), 3);
        EXPECT_EQ(textOf(Control::RouteHeader), u"EDDF - EDDM");
    }
}

TEST_F(MainWindowEventsTest, AClipboardHeldByAnotherProgramIsReportedAndKeepsWhatItHeld)
{
    query(u"EDDF", u"EDDM", 3);
    putOnClipboard(u"before");
    std::atomic<bool> held = false;
    std::atomic<bool> release = false;
    // While this thread has the clipboard open, the window's thread can't open it.
    std::thread holder([&] {
        OpenClipboard(nullptr);
        held = true;
        // The wait is bounded at 2000 rounds of 10 ms, about 20 seconds, which outlasts the 10
        // seconds processUntil allows for the report.
        for (int waited = 0; !release && waited < 2000; ++waited) {
            Sleep(10);
        }
        CloseClipboard();
    });
    // The key may be pressed only after the other thread has gone through OpenClipboard, or the
    // copy could get in first.
    while (!held) {
        Sleep(1);
    }
    pressKey(handleOf(Control::RouteList), VK_DOWN);
    // The outcome is kept for later, because the clipboard must be released and the thread joined
    // before clipboardText can read what it holds.
    const bool reported = processUntil(
        [&] { return textOf(Control::HintLabel).starts_with(u"Cannot open the clipboard"); });
    release = true;
    holder.join();
    EXPECT_TRUE(reported);
    EXPECT_EQ(clipboardText(), u"before");
}

// A program that watches the clipboard is told of each change once: a copy
// is one change, never an empty clipboard first.
TEST_F(MainWindowEventsTest, ACopyChangesTheClipboardOnce)
{
    // The count of updates lives in the window's GWLP_USERDATA, since the static procedure has no
    // object to keep it in.
    struct Watcher {
        static LRESULT CALLBACK procedure(HWND watcher, UINT message, WPARAM wParam, LPARAM lParam)
        {
            if (message == WM_CLIPBOARDUPDATE) {
                SetWindowLongPtrW(
                    watcher, GWLP_USERDATA, GetWindowLongPtrW(watcher, GWLP_USERDATA) + 1);
                return 0;
            }
            return DefWindowProcW(watcher, message, wParam, lParam);
        }
    };
    // A message-only window is never shown, yet it can listen for clipboard changes.
    HWND watcher = CreateWindowExW(
        0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    SetWindowLongPtrW(watcher, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Watcher::procedure));
    ASSERT_TRUE(AddClipboardFormatListener(watcher));
    const auto updates = [&] { return GetWindowLongPtrW(watcher, GWLP_USERDATA); };
    query(u"EDDF", u"EDDM", 3);
    // Updates still queued from earlier clipboard work are handled first and the count is then set
    // to 0, so just the copy below is counted.
    processPending();
    SetWindowLongPtrW(watcher, GWLP_USERDATA, 0);
    pressKey(handleOf(Control::RouteList), VK_DOWN);
    EXPECT_TRUE(processUntil([] { return clipboardText() == u"ANEKI Y163 NATOR T161 ERNAS"; }));
    EXPECT_TRUE(processUntil([&] { return updates() > 0; }));
    // The condition never holds, so this pumps for the full 200 ms and gives a second update time
    // to arrive. The wait above stops at the first one and couldn't tell one from two.
    processUntil([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(updates(), 1);
    RemoveClipboardFormatListener(watcher);
    DestroyWindow(watcher);
}

TEST_F(MainWindowEventsTest, AMissingRouteFileIsReportedWithItsPath)
{
    // SetUp has already written the file, so it is removed before the query. Expecting 0 entries
    // is met by an empty list straight away, which is why the hint is awaited separately below.
    std::filesystem::remove(routesPath());
    query(u"EDDF", u"EDDM", 0);
    // The hint may show the path shortened, its tooltip shows it whole.
    const Text expected = u"Cannot read " + routesPath().u16string() + u": ";
    EXPECT_TRUE(
        processUntil([&] { return textOf(Control::HintLabel).starts_with(u"Cannot read "); }));
    // The hint's tooltip is registered for the main window, not for the label, so it is looked up
    // by the window's handle.
    EXPECT_TRUE(tipText(window().handle()).starts_with(expected))
        << toUtf8(tipText(window().handle()));
    EXPECT_EQ(labelTextColour(Control::HintLabel), RGB(0xC0, 0x00, 0x00));
}

TEST_F(MainWindowEventsTest, ALongPathIsShortenedInTheHintAndWholeInItsTooltip)
{
    Text folder = u"C:\\Users\\pilot";
    // Each level adds 55 characters, so the 14 of the start grow to 454, and the file's part
    // brings the path to 473. The digits run from 1 to 8.
    for (int level = 0; level < 8; ++level) {
        folder += u"\\Flight Simulator Tools for my weekend flights, level "
            + Text(1, static_cast<char16_t>(u'1' + level));
    }
    const Problem problem { folder + u"\\kelvaro\\routes.txt", u"Path not found" };
    ASSERT_GT(wording(problem).size(), 300U);

    // The problem goes straight to the hint, so no such folder has to exist.
    runtime_->window().hint().showProblem(problem);

    const Text shown = textOf(Control::HintLabel);
    // The ellipsis stands in for a part before the file name, so the end that tells the file and
    // the reason stays readable.
    EXPECT_NE(shown.find(u'\u2026'), Text::npos) << toUtf8(shown);
    EXPECT_TRUE(shown.ends_with(u"\\kelvaro\\routes.txt: Path not found")) << toUtf8(shown);
    ASSERT_NE(tipOf(window().handle()), nullptr);
    EXPECT_EQ(toUtf8(tipText(window().handle())), toUtf8(wording(problem)));
}

TEST_F(MainWindowEventsTest, TheHintComesBackInItsOwnColourAfterAProblem)
{
    runtime_->window().hint().showProblem({ {}, u"Cannot read it" });
    runtime_->window().hint().clearProblem();
    // Teal is the hint's ordinary colour; a problem shows in dark red, as the missing file test
    // checks.
    EXPECT_EQ(labelTextColour(Control::HintLabel), RGB(0x00, 0x80, 0x80));
}

// Lines from EDDF to EDDM with the routes "ROUTE 0", "ROUTE 1" and so on.
std::string numberedRoutes(int lines)
{
    std::string routes;
    for (int line = 0; line < lines; ++line) {
        routes += "\"EDDF,EDDM\",\"340\",\"IFR\",0,ROUTE " + std::to_string(line) + "\r\n";
    }
    return routes;
}

TEST_F(MainWindowEventsTest, TheListTakesMoreEntriesThanASixteenBitCount)
{
    // 40000 is beyond 32767, the largest signed 16-bit number, so a count or index cut to that
    // size would go wrong here.
    constexpr int entries = 40000;
    writeRoutes(numberedRoutes(entries));
    query(u"EDDF", u"EDDM", entries);
    EXPECT_EQ(runtime_->window().routeList().routeCount(), entries);
    EXPECT_EQ(listEntry(entries - 1), u"340,IFR / ROUTE 39999");
    pressKey(handleOf(Control::RouteList), VK_END);
    EXPECT_TRUE(processUntil([] { return clipboardText() == u"ROUTE 39999"; }))
        << "clipboard: " << toUtf8(clipboardText());
}

// The list finds no memory for its next entries long before the file ends.
TEST_F(MainWindowEventsTest, AListWithoutMemoryForAnEntryKeepsTheEntriesItHolds)
{
    constexpr int lines = 40000;
    writeRoutes(numberedRoutes(lines));
    typeInto(Control::OriginField, u"EDDF");
    typeInto(Control::DestinationField, u"EDDM");
    {
        // The limit is 1048576 and lives only in this block. The file and the fields are filled
        // before it, and the checks that build texts of their own come after it.
        const testing::AllocationLimit limit(1 << 20);
        click(Control::GetRouteButton);
        ASSERT_TRUE(processUntil(
            [&] { return textOf(Control::HintLabel).starts_with(u"Not enough memory"); }));
    }
    // The number listed depends on where memory ran out, so it is read from the window and then
    // has to agree with the hint's wording and with the list box.
    const int listed = runtime_->window().routeList().routeCount();
    EXPECT_GT(listed, 0);
    EXPECT_LT(listed, lines);
    EXPECT_EQ(toUtf8(textOf(Control::HintLabel)),
        "Not enough memory to list every route: " + std::to_string(listed) + " listed");
    EXPECT_TRUE(processUntil([&] { return listCount() == listed; }));
}

// The list box learns of new entries as the list is drawn again.
TEST_F(MainWindowEventsTest, TheListKeepsItsSelectionAndTopRowAsItGrows)
{
    const HWND list = handleOf(Control::RouteList);
    const auto append = [&](int entries) {
        for (int entry = 0; entry < entries; ++entry) {
            runtime_->window().routeList().appendRoute({ u"ABC,001 / ROUTE", 10 });
        }
        // The wait ends once the list box has as many rows as the window keeps, so the selection
        // and top row are set and read on a list that has caught up.
        return processUntil([&] {
            runtime_->pumpEvents();
            return listCount() == runtime_->window().routeList().routeCount();
        });
    };
    ASSERT_TRUE(append(100));
    // LB_SETCURSEL sends the parent no selection notice, so this marks row 60 without the steps a
    // user's choice would start.
    SendMessageW(list, LB_SETCURSEL, 60, 0);
    SendMessageW(list, LB_SETTOPINDEX, 50, 0);
    // Growing from 100 to 200 rows must leave row 60 selected and row 50 on top.
    ASSERT_TRUE(append(100));
    EXPECT_EQ(listCount(), 200);
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 60);
    EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 50);
}

} // namespace
} // namespace kelvaro
