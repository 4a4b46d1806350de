#include "MainWindowFixture.h"
#include "core/form/WindowDefinition.h"
#include "core/text/Utf8.h"

#include <oleacc.h>

#include <algorithm>
#include <vector>

// What a screen reader finds through MSAA. Wine 8's oleacc has no list box
// proxy and names buttons and labels only as "client" objects by their
// window text, and it has no annotation service: the list's name is checked
// by the hidden label that names it on Windows, and its description only by
// the event that tells of it.

namespace kelvaro {
namespace {

// Defined here: the one in mingw-w64's liboleacc.a is an import thunk, and
// every query for it fails with E_NOINTERFACE.
constexpr GUID accessibleInterface { 0x618736e0, 0x3c3d, 0x11cf,
    { 0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71 } };

struct MsaaObject {
    Text name;
    LONG role = 0;
};

MsaaObject msaaClientOf(HWND control)
{
    IAccessible* accessible = nullptr;
    const HRESULT found = AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT),
        accessibleInterface, reinterpret_cast<void**>(&accessible));
    EXPECT_EQ(found, S_OK);
    if (FAILED(found)) {
        return {};
    }
    VARIANT self {};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    MsaaObject object;
    BSTR name = nullptr;
    if (accessible->get_accName(self, &name) == S_OK && name != nullptr) {
        object.name = Text(reinterpret_cast<const char16_t*>(name), SysStringLen(name));
    }
    SysFreeString(name);
    VARIANT role {};
    if (accessible->get_accRole(self, &role) == S_OK && role.vt == VT_I4) {
        object.role = role.lVal;
    }
    accessible->Release();
    return object;
}

struct WinEvent {
    DWORD event;
    HWND window;
    LONG object;
};

std::vector<WinEvent> seenEvents;

void CALLBACK recordEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG, DWORD, DWORD)
{
    seenEvents.push_back({ event, window, object });
}

class MainWindowAccessibilityTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        seenEvents.clear();
        hook_ = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_DESCRIPTIONCHANGE, nullptr,
            recordEvent, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
        ASSERT_NE(hook_, nullptr);
    }
    void TearDown() override
    {
        UnhookWinEvent(hook_);
        MainWindowFixture::TearDown();
    }

    bool sawClientEvent(DWORD event, Control control) const
    {
        return std::ranges::any_of(seenEvents, [&](const WinEvent& seen) {
            return seen.event == event && seen.window == handleOf(control)
                && seen.object == OBJID_CLIENT;
        });
    }
    // The list's description changes last, when the query ends.
    bool waitForTheQuerysEnd()
    {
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
        const HWND label = GetWindow(handleOf(control), GW_HWNDPREV);
        ASSERT_NE(label, nullptr);
        wchar_t className[16] {};
        GetClassNameW(label, className, static_cast<int>(std::size(className)));
        EXPECT_EQ(std::wstring(className), L"Static");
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

} // namespace
} // namespace kelvaro
