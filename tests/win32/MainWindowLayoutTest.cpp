#include "MainWindowFixture.h"
#include "support/ExpectedLayout.h"

#include <vector>

namespace kelvaro {
namespace {

using MainWindowLayoutTest = MainWindowFixture;

RECT clientRectangleOf(HWND control)
{
    RECT rectangle {};
    GetWindowRect(control, &rectangle);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rectangle), 2);
    return rectangle;
}

int fontHeight(HWND window, HFONT font)
{
    HDC context = GetDC(window);
    const HGDIOBJ previous = SelectObject(context, font);
    TEXTMETRICW metrics {};
    GetTextMetricsW(context, &metrics);
    SelectObject(context, previous);
    ReleaseDC(window, context);
    return metrics.tmHeight;
}

TEST_F(MainWindowLayoutTest, PlacesEveryControlAtItsPixelRectangleAt96Dpi)
{
    ASSERT_EQ(GetDpiForWindow(window().handle()), 96u);
    for (const testing::PixelRectangle& row : testing::expectedLayout.controls) {
        const RECT actual = clientRectangleOf(handleOf(row.control));
        SCOPED_TRACE(std::string(row.role));
        EXPECT_EQ(actual.left, row.left);
        EXPECT_EQ(actual.top, row.top);
        EXPECT_EQ(actual.right - actual.left, row.width);
        EXPECT_EQ(actual.bottom - actual.top, row.height);
    }
    RECT client {};
    GetClientRect(window().handle(), &client);
    EXPECT_EQ(client.right, testing::expectedLayout.clientWidth);
    EXPECT_EQ(client.bottom, testing::expectedLayout.clientHeight);
}

TEST_F(MainWindowLayoutTest, StartsWithTheCaptionsEmptyFieldsAnEmptyListAndTheFocusInTheOriginField)
{
    EXPECT_EQ(textOf(window().handle()), Text { mainWindowDefinition.caption });
    EXPECT_EQ(textOf(window().handle()).substr(0, 28), u"Kelvaro V1.0                ");
    const std::pair<Control, Text> captions[] = {
        { Control::GetRouteButton, u"Get the route" },
        { Control::EndProgramButton, u"End Program" },
        { Control::OriginCaption, u"ICAO from" },
        { Control::DestinationCaption, u"ICAO to" },
        { Control::TitleLabel, u"ROUTEN" },
        { Control::HintLabel,
            u"Simply select one route from the listbox above, and all data is in your clipboard." },
        { Control::RouteHeader, u"" },
        { Control::OriginField, u"" },
        { Control::DestinationField, u"" },
    };
    for (const auto& [control, caption] : captions) {
        EXPECT_EQ(textOf(control), caption) << static_cast<int>(control);
    }
    EXPECT_EQ(listCount(), 0);
    EXPECT_EQ(GetFocus(), handleOf(Control::OriginField));
}

TEST_F(MainWindowLayoutTest, LaysTheControlsFrontToBackInTableOrder)
{
    // The hidden labels that name controls for screen readers draw nothing.
    std::vector<HWND> frontToBack;
    for (HWND child = GetWindow(window().handle(), GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (GetWindowLongPtrW(child, GWL_STYLE) & WS_VISIBLE) {
            frontToBack.push_back(child);
        }
    }
    std::vector<HWND> expected;
    for (const ControlDefinition& definition : mainWindowDefinition.controls) {
        expected.push_back(handleOf(definition.control));
    }
    EXPECT_EQ(frontToBack, expected);
}

TEST_F(MainWindowLayoutTest, GivesEachControlTheStylesOfItsKind)
{
    const auto style = [&](Control control) {
        return static_cast<DWORD>(GetWindowLongPtrW(handleOf(control), GWL_STYLE));
    };
    const DWORD list = style(Control::RouteList);
    // The scroll bars' styles come and go with the scroll bars.
    const DWORD listStyles = LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_NODATA | LBS_OWNERDRAWFIXED;
    EXPECT_EQ(list & listStyles, listStyles);
    EXPECT_FALSE(list
        & (LBS_SORT | LBS_MULTIPLESEL | LBS_EXTENDEDSEL | LBS_MULTICOLUMN | LBS_HASSTRINGS
            | LBS_OWNERDRAWVARIABLE));
    for (Control field : { Control::OriginField, Control::DestinationField }) {
        const DWORD fieldStyle = style(field);
        EXPECT_EQ(fieldStyle & (ES_CENTER | ES_RIGHT), static_cast<DWORD>(ES_CENTER));
        EXPECT_TRUE(fieldStyle & ES_AUTOHSCROLL) << "no limit by the field's width";
        EXPECT_FALSE(fieldStyle & (ES_MULTILINE | ES_PASSWORD | ES_READONLY | ES_NUMBER));
        EXPECT_GE(static_cast<unsigned>(SendMessageW(handleOf(field), EM_GETLIMITTEXT, 0, 0)),
            0x7FFFFFFEu);
    }
    for (Control label : { Control::OriginCaption, Control::DestinationCaption,
             Control::RouteHeader, Control::TitleLabel, Control::HintLabel }) {
        EXPECT_FALSE(style(label) & WS_TABSTOP);
        EXPECT_EQ(style(label) & SS_TYPEMASK,
            static_cast<DWORD>(
                definitionOf(label).alignment == TextAlignment::Centred ? SS_CENTER : SS_LEFT));
    }
}

TEST_F(MainWindowLayoutTest, ColoursTheListAndTheLabelsAsTheTableSays)
{
    struct Row {
        Control control;
        UINT message;
        COLORREF text;
        COLORREF background;
    };
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const Row rows[] = {
        { Control::RouteList, WM_CTLCOLORLISTBOX, RGB(0x00, 0x00, 0xC0), RGB(0xFF, 0xFF, 0xC0) },
        { Control::HintLabel, WM_CTLCOLORSTATIC, RGB(0x00, 0x80, 0x80), face },
        { Control::RouteHeader, WM_CTLCOLORSTATIC, RGB(0xFF, 0x00, 0x00), face },
        { Control::DestinationCaption, WM_CTLCOLORSTATIC, RGB(0x80, 0x40, 0x00), face },
        { Control::OriginCaption, WM_CTLCOLORSTATIC, RGB(0x00, 0x80, 0x00), face },
        { Control::TitleLabel, WM_CTLCOLORSTATIC, RGB(0x80, 0x00, 0x80), face },
    };
    for (const Row& row : rows) {
        HWND control = handleOf(row.control);
        HDC context = GetDC(control);
        const auto brush = reinterpret_cast<HBRUSH>(SendMessageW(window().handle(), row.message,
            reinterpret_cast<WPARAM>(context), reinterpret_cast<LPARAM>(control)));
        LOGBRUSH painted {};
        GetObjectW(brush, sizeof painted, &painted);
        SCOPED_TRACE(static_cast<int>(row.control));
        EXPECT_EQ(GetTextColor(context), row.text);
        EXPECT_EQ(GetBkColor(context), row.background);
        EXPECT_EQ(GetBkMode(context), OPAQUE);
        EXPECT_EQ(painted.lbColor, row.background);
        ReleaseDC(control, context);
    }
}

// The window draws the rows of the list, which holds no strings.
TEST_F(MainWindowLayoutTest, DrawsARowInTheListsColoursOrHighlightedAndItsFocus)
{
    struct Row {
        const char* name;
        UINT state;
        COLORREF background;
    };
    const Row rows[] = {
        { "plain", 0, RGB(0xFF, 0xFF, 0xC0) },
        { "selected", ODS_SELECTED, GetSysColor(COLOR_HIGHLIGHT) },
        { "focused", ODS_FOCUS, RGB(0xFF, 0xFF, 0xC0) },
    };
    runtime_->appendRoute({ u"ABC,001 / ROUTE", 10 });
    constexpr int width = 300;
    constexpr int height = 20;
    HDC screen = GetDC(nullptr);
    HDC context = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    const HGDIOBJ previous = SelectObject(context, bitmap);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RECT all { 0, 0, width, height };
        FillRect(context, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        DRAWITEMSTRUCT item {};
        item.CtlType = ODT_LISTBOX;
        item.CtlID = static_cast<UINT>(GetDlgCtrlID(handleOf(Control::RouteList)));
        item.itemAction = ODA_DRAWENTIRE;
        item.itemState = row.state;
        item.hwndItem = handleOf(Control::RouteList);
        item.hDC = context;
        item.rcItem = all;
        SendMessageW(window().handle(), WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
        int textPixels = 0;
        int focusPixels = 0;
        for (int x = 0; x < width; ++x) {
            focusPixels += GetPixel(context, x, 0) != row.background;
            for (int y = 1; y < height - 1; ++y) {
                textPixels += GetPixel(context, x, y) != row.background;
            }
        }
        EXPECT_EQ(GetPixel(context, width - 2, height / 2), row.background);
        EXPECT_GT(textPixels, 20);
        EXPECT_EQ(focusPixels > 0, row.state == ODS_FOCUS);
    }
    SelectObject(context, previous);
    DeleteObject(bitmap);
    DeleteDC(context);
}

TEST_F(MainWindowLayoutTest, HasNoDefaultButton)
{
    for (Control button : { Control::GetRouteButton, Control::EndProgramButton }) {
        const auto style = static_cast<DWORD>(GetWindowLongPtrW(handleOf(button), GWL_STYLE));
        EXPECT_EQ(style & BS_TYPEMASK, static_cast<DWORD>(BS_PUSHBUTTON));
    }
    const LRESULT defaultId = SendMessageW(window().handle(), DM_GETDEFID, 0, 0);
    EXPECT_NE(HIWORD(defaultId), DC_HASDEFID);
}

TEST_F(MainWindowLayoutTest, UsesArialBoldAtTheWindowsDpi)
{
    auto* font
        = reinterpret_cast<HFONT>(SendMessageW(handleOf(Control::RouteList), WM_GETFONT, 0, 0));
    LOGFONTW logical {};
    ASSERT_EQ(GetObjectW(font, sizeof logical, &logical), static_cast<int>(sizeof logical));
    EXPECT_EQ(logical.lfHeight, -13);
    EXPECT_EQ(logical.lfWeight, 700);
    EXPECT_EQ(logical.lfCharSet, ANSI_CHARSET);
    EXPECT_FALSE(logical.lfItalic || logical.lfUnderline || logical.lfStrikeOut);
    EXPECT_STREQ(logical.lfFaceName, L"Arial");
    EXPECT_EQ(SendMessageW(handleOf(Control::RouteList), LB_GETITEMHEIGHT, 0, 0),
        fontHeight(handleOf(Control::RouteList), font));
    for (const ControlDefinition& definition : mainWindowDefinition.controls) {
        EXPECT_EQ(SendMessageW(handleOf(definition.control), WM_GETFONT, 0, 0),
            reinterpret_cast<LRESULT>(font));
    }
}

TEST_F(MainWindowLayoutTest, CentreWindowCentresTheOuterRectangleOnTheScreen)
{
    RECT outer {};
    GetWindowRect(window().handle(), &outer);
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    RECT client {};
    GetClientRect(window().handle(), &client);
    EXPECT_GT(outer.bottom - outer.top, client.bottom) << "the outer size includes the caption";
    EXPECT_NEAR(outer.left, (screenWidth - (outer.right - outer.left)) / 2.0, 1.0);
    EXPECT_NEAR(outer.top, (screenHeight - (outer.bottom - outer.top)) / 2.0, 1.0);
}

TEST_F(MainWindowLayoutTest, RescalesWindowControlsAndFontWhenTheDpiChanges)
{
    RECT outer {};
    GetWindowRect(window().handle(), &outer);
    RECT suggested { outer.left, outer.top, outer.left + 1, outer.top + 1 };
    SendMessageW(window().handle(), WM_DPICHANGED, MAKEWPARAM(144, 144),
        reinterpret_cast<LPARAM>(&suggested));
    RECT client {};
    GetClientRect(window().handle(), &client);
    EXPECT_EQ(client.right, 1200);
    EXPECT_EQ(client.bottom, 386);
    const RECT list = clientRectangleOf(handleOf(Control::RouteList));
    EXPECT_EQ(list.left, 11);
    EXPECT_EQ(list.top, 42);
    EXPECT_EQ(list.right - list.left, 1178);
    EXPECT_EQ(list.bottom - list.top, 270);
    auto* font
        = reinterpret_cast<HFONT>(SendMessageW(handleOf(Control::OriginField), WM_GETFONT, 0, 0));
    LOGFONTW logical {};
    GetObjectW(font, sizeof logical, &logical);
    EXPECT_EQ(logical.lfHeight, -20);
    EXPECT_EQ(SendMessageW(handleOf(Control::RouteList), LB_GETITEMHEIGHT, 0, 0),
        fontHeight(handleOf(Control::RouteList), font));
}

} // namespace
} // namespace kelvaro
