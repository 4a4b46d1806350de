/*
 * Asks the main window's controls for their MSAA objects, as a screen reader does, and checks
 * names, roles, states, places and the events that announce changes. clientObjectOf() fetches an
 * object, and small helpers turn its answers into plain values, with an empty text or -1 for no
 * answer. Events reach the global seenEvents through a hook while the test processes messages, so
 * a test that repeats an action clears seenEvents, acts again and waits before it looks.
 */
#include "MainWindowFixture.h"
#include "core/form/WindowDefinition.h"
#include "core/text/Utf8.h"

#include <oleacc.h>

#include <algorithm>
#include <memory>
#include <vector>

// What a screen reader finds through MSAA. Wine 8's oleacc has no list box
// proxy and names buttons and labels only as "client" objects by their
// window text, and it has no annotation service: the list's name is checked
// by the hidden label that names it on Windows. The list's rows and its
// description come from the window's own object for the list.

namespace kelvaro {
namespace {

// Defined here: the one in mingw-w64's liboleacc.a is an import thunk, and
// every query for it fails with E_NOINTERFACE.
constexpr GUID accessibleInterface { 0x618736e0, 0x3c3d, 0x11cf,
    { 0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71 } };

// An object got from MSAA carries a reference that the receiver must release; the smart pointer
// does so when a test ends early too.
struct Releaser {
    void operator()(IAccessible* accessible) const
    {
        accessible->Release();
    }
};
using Accessible = std::unique_ptr<IAccessible, Releaser>;

// Null when the window gives no object, with the failure already reported, so callers test the
// pointer before use.
Accessible clientObjectOf(HWND control)
{
    IAccessible* accessible = nullptr;
    const HRESULT found = AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT),
        accessibleInterface, reinterpret_cast<void**>(&accessible));
    EXPECT_EQ(found, S_OK);
    return Accessible(SUCCEEDED(found) ? accessible : nullptr);
}

// Child ids travel as VT_I4: CHILDID_SELF, which is 0, means the object itself, and the list's
// rows count from 1.
VARIANT child(LONG id)
{
    VARIANT variant {};
    variant.vt = VT_I4;
    variant.lVal = id;
    return variant;
}

// Takes over the BSTR and frees it; freeing null does nothing. S_FALSE is a success code that
// stands for no text, so the check is for S_OK and not SUCCEEDED. The cast holds because wchar_t
// has 16 bits on Windows.
Text textAnswer(HRESULT answered, BSTR text)
{
    Text result;
    if (answered == S_OK && text != nullptr) {
        result = Text(reinterpret_cast<const char16_t*>(text), SysStringLen(text));
    }
    SysFreeString(text);
    return result;
}

Text nameOf(IAccessible& accessible, LONG id)
{
    BSTR name = nullptr;
    const HRESULT answered = accessible.get_accName(child(id), &name);
    return textAnswer(answered, name);
}

Text descriptionOf(IAccessible& accessible, LONG id)
{
    BSTR description = nullptr;
    const HRESULT answered = accessible.get_accDescription(child(id), &description);
    return textAnswer(answered, description);
}

// A role or a state, or -1 where the object gave none.
LONG numberAnswer(HRESULT answered, const VARIANT& number)
{
    return answered == S_OK && number.vt == VT_I4 ? number.lVal : -1;
}

LONG roleOf(IAccessible& accessible, LONG id)
{
    VARIANT role {};
    const HRESULT answered = accessible.get_accRole(child(id), &role);
    return numberAnswer(answered, role);
}

LONG stateOf(IAccessible& accessible, LONG id)
{
    VARIANT state {};
    const HRESULT answered = accessible.get_accState(child(id), &state);
    return numberAnswer(answered, state);
}

struct MsaaObject {
    Text name;
    LONG role = 0;
};

// With no object the result is an empty name and role 0, so the caller's comparison fails instead
// of the test crashing.
MsaaObject msaaClientOf(HWND control)
{
    const Accessible accessible = clientObjectOf(control);
    if (!accessible) {
        return {};
    }
    return { nameOf(*accessible, CHILDID_SELF), roleOf(*accessible, CHILDID_SELF) };
}

struct WinEvent {
    DWORD event;
    HWND window;
    LONG object;
    LONG child;
};

// Global because the hook's callback takes no pointer to the test. An out-of-context hook calls
// back on the thread that set it, while that thread handles messages, so no lock is needed.
std::vector<WinEvent> seenEvents;

void CALLBACK recordEvent(
    HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD)
{
    seenEvents.push_back({ event, window, object, child });
}

class MainWindowAccessibilityTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        seenEvents.clear();
        // The range takes in the focus, selection, name and description events the tests look for,
        // from this process alone.
        hook_ = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_LIVEREGIONCHANGED, nullptr,
            recordEvent, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
        ASSERT_NE(hook_, nullptr);
    }
    void TearDown() override
    {
        // Unhooked first, so that the fixture's own teardown records nothing more.
        UnhookWinEvent(hook_);
        MainWindowFixture::TearDown();
    }

    bool sawClientEvent(DWORD event, Control control, LONG child = CHILDID_SELF) const
    {
        return std::ranges::any_of(seenEvents, [&](const WinEvent& seen) {
            return seen.event == event && seen.window == handleOf(control)
                && seen.object == OBJID_CLIENT && seen.child == child;
        });
    }
    // The list's description changes last, when the query ends.
    bool waitForTheQuerysEnd()
    {
        // An event from an earlier query would end the wait at once, so seenEvents has to be
        // cleared before a second query.
        return processUntil(
            [&] { return sawClientEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, Control::RouteList); });
    }

    HWINEVENTHOOK hook_ = nullptr;
};

TEST_F(MainWindowAccessibilityTest, NamesTheCodeFieldsByTheirCaptions)
{
    const MsaaObject origin = msaaClientOf(handleOf(Control::OriginField));
    EXPECT_EQ(toUtf8(origin.name), "ICAO from");
    EXPECT_EQ(origin.role, ROLE_SYSTEM_TEXT);
    const MsaaObject destination = msaaClientOf(handleOf(Control::DestinationField));
    EXPECT_EQ(toUtf8(destination.name), "ICAO to");
    EXPECT_EQ(destination.role, ROLE_SYSTEM_TEXT);
}

TEST_F(MainWindowAccessibilityTest, PutsAHiddenNamingLabelDirectlyInFrontOfTheFieldsAndTheList)
{
    const std::pair<Control, const char*> named[] = {
        { Control::RouteList, "Routes" },
        { Control::OriginField, "ICAO from" },
        { Control::DestinationField, "ICAO to" },
    };
    for (const auto& [control, name] : named) {
        SCOPED_TRACE(name);
        // MSAA names an edit field after the label just before it in the window order, so a
        // control put in between would break the name.
        const HWND label = GetWindow(handleOf(control), GW_HWNDPREV);
        ASSERT_NE(label, nullptr);
        wchar_t className[16] {};
        GetClassNameW(label, className, static_cast<int>(std::size(className)));
        EXPECT_EQ(std::wstring(className), L"Static");
        // Reads the label's own style bit, since IsWindowVisible would also answer false when a
        // parent is hidden.
        EXPECT_FALSE(GetWindowLongPtrW(label, GWL_STYLE) & WS_VISIBLE);
        EXPECT_EQ(toUtf8(textOf(label)), name);
    }
}

TEST_F(MainWindowAccessibilityTest, ButtonsAndLabelsKeepTheirCaptionsAsNames)
{
    EXPECT_EQ(toUtf8(msaaClientOf(handleOf(Control::GetRouteButton)).name), "Get the route");
    EXPECT_EQ(toUtf8(msaaClientOf(handleOf(Control::EndProgramButton)).name), "End Program");
    EXPECT_EQ(toUtf8(msaaClientOf(handleOf(Control::OriginCaption)).name), "ICAO from");
}

TEST_F(MainWindowAccessibilityTest, AQueryTellsTheListsOutcomeAndAProblemAtOnce)
{
    query(u"EDDF", u"EDDM", 3);
    ASSERT_TRUE(waitForTheQuerysEnd());
    // Checked after the query's end, when a name change of the hint would have arrived.
    EXPECT_FALSE(sawClientEvent(EVENT_OBJECT_NAMECHANGE, Control::HintLabel));

    seenEvents.clear();
    std::filesystem::remove(routesPath());
    query(u"EDDF", u"EDDM", 0);
    ASSERT_TRUE(waitForTheQuerysEnd());
    EXPECT_TRUE(sawClientEvent(EVENT_OBJECT_NAMECHANGE, Control::HintLabel));
    // Without an annotation service the problem is shown all the same.
    EXPECT_TRUE(textOf(Control::HintLabel).starts_with(u"Cannot read "))
        << toUtf8(textOf(Control::HintLabel));
}

TEST_F(MainWindowAccessibilityTest, NamesEachRowByItsTextAndTellsTheSelectedOne)
{
    query(u"EDDF", u"EDDM", 3);
    const HWND list = handleOf(Control::RouteList);
    SetFocus(list);
    // List box indices start at 0 and child ids at 1, so index 1 is row 2 in the table below.
    SendMessageW(list, LB_SETCURSEL, 1, 0);
    const Accessible accessible = clientObjectOf(list);
    ASSERT_TRUE(accessible);

    long count = 0;
    EXPECT_EQ(accessible->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 3);
    struct Row {
        LONG id;
        const char* name;
        bool selected;
    };
    const Row rows[] = {
        { 1, "340,IFR / ANEKI Y163 NATOR T161 ERNAS", false },
        { 2, "360,IFR / TOBAK Z74 RUDUS", true },
        { 3, "280,VFR / DIRECT J\xC3\xBCRGEN", false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(toUtf8(nameOf(*accessible, row.id)), row.name);
        EXPECT_EQ(roleOf(*accessible, row.id), ROLE_SYSTEM_LISTITEM);
        const LONG current = row.selected ? STATE_SYSTEM_SELECTED | STATE_SYSTEM_FOCUSED : 0;
        EXPECT_EQ(stateOf(*accessible, row.id),
            STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE | current);
    }
    // Three rows make 4 the first id past the end; it must be refused, not answered with an empty
    // name.
    BSTR beyond = nullptr;
    EXPECT_EQ(accessible->get_accName(child(4), &beyond), E_INVALIDARG);

    VARIANT selection {};
    EXPECT_EQ(accessible->get_accSelection(&selection), S_OK);
    EXPECT_EQ(numberAnswer(S_OK, selection), 2);
    VARIANT focus {};
    EXPECT_EQ(accessible->get_accFocus(&focus), S_OK);
    EXPECT_EQ(numberAnswer(S_OK, focus), 2);

    RECT item {};
    // The list box answers in client coordinates and accLocation in screen coordinates, so the
    // RECT is mapped as its two corner points. Index 1 is again child 2.
    SendMessageW(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
    MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&item), 2);
    long left = 0;
    long top = 0;
    long width = 0;
    long height = 0;
    EXPECT_EQ(accessible->accLocation(&left, &top, &width, &height, child(2)), S_OK);
    EXPECT_EQ(left, item.left);
    EXPECT_EQ(top, item.top);
    EXPECT_EQ(width, item.right - item.left);
    EXPECT_EQ(height, item.bottom - item.top);
}

TEST_F(MainWindowAccessibilityTest, TheListsDescriptionIsTheQuerysOutcome)
{
    query(u"EDDF", u"EDDM", 3);
    ASSERT_TRUE(waitForTheQuerysEnd());
    const Accessible accessible = clientObjectOf(handleOf(Control::RouteList));
    ASSERT_TRUE(accessible);
    EXPECT_EQ(toUtf8(descriptionOf(*accessible, CHILDID_SELF)), "3 routes");

    seenEvents.clear();
    std::filesystem::remove(routesPath());
    query(u"EDDF", u"EDDM", 0);
    ASSERT_TRUE(waitForTheQuerysEnd());
    // The object fetched before the second query is asked again: it must give the present outcome,
    // not the one from when it was fetched.
    const Text description = descriptionOf(*accessible, CHILDID_SELF);
    EXPECT_TRUE(description.starts_with(u"No routes: Cannot read ")) << toUtf8(description);
}

// The first key selects a route that the list box had not selected: a
// screen reader is told of the selection and the focus on that row, as when
// the user moves between rows.
TEST_F(MainWindowAccessibilityTest, TheFirstKeyInTheListTellsTheRowItSelected)
{
    // Each round queries anew, so the key makes the first selection in a fresh list: Down gives
    // row 1, and End gives row 3, the last of three.
    const std::pair<WPARAM, LONG> keys[] = { { VK_DOWN, 1 }, { VK_END, 3 } };
    for (const auto& [key, row] : keys) {
        SCOPED_TRACE(row);
        query(u"EDDF", u"EDDM", 3);
        const HWND list = handleOf(Control::RouteList);
        SetFocus(list);
        // Lets the events of SetFocus arrive before they are cleared, so that those found later
        // come from the key.
        processPending();
        seenEvents.clear();
        pressKey(list, key);
        EXPECT_TRUE(processUntil([&] {
            return sawClientEvent(EVENT_OBJECT_SELECTION, Control::RouteList, row)
                && sawClientEvent(EVENT_OBJECT_FOCUS, Control::RouteList, row);
        }));
    }
}

// The list box would crawl on a text of millions of characters.
TEST_F(MainWindowAccessibilityTest, ALongRowIsNamedAsItIsShownCutAndCopiedWhole)
{
    const std::string route(20000, 'r');
    writeRoutes("\"EDDF,EDDM\",\"340\",\"IFR\",0," + route + "\r\n");
    query(u"EDDF", u"EDDM", 1);
    const Accessible accessible = clientObjectOf(handleOf(Control::RouteList));
    ASSERT_TRUE(accessible);
    // "340,IFR / " has 10 characters, so the first longestShownEntry characters of the entry are
    // shown, followed by entryCut.
    const Text shown = u"340,IFR / " + Text(longestShownEntry - 10, u'r') + Text(entryCut);
    EXPECT_EQ(nameOf(*accessible, 1), shown);

    pressKey(handleOf(Control::RouteList), VK_DOWN);
    // The clipboard gets the route's 20000 characters, without the "340,IFR / " in front and
    // without the cut.
    EXPECT_TRUE(processUntil([&] { return toUtf8(clipboardText()) == route; }));
}

} // namespace
} // namespace kelvaro
