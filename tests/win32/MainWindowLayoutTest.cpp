/*
 * Checks the look of the main window by asking Win32 about the live window and its controls: pixel
 * rectangles, captions, styles, colours, font, stacking order and rescaling. Expected values come
 * partly from the layout and definition tables and partly from literals in the tests. Colours and
 * row drawing are tested by sending the window the messages a control would send it, with a device
 * context the test can read back. For rows, RowPicture supplies a bitmap in memory, and its counts
 * of inked pixels and columns stand in for comparing whole images, which would depend on the font
 * in use.
 */
#include "MainWindowFixture.h"

#include "core/form/WindowDefinition.h"
#include "support/ExpectedLayout.h"
#include "win32/RouteListBox.h"
#include "win32/WideText.h"

#include <algorithm>
#include <vector>

namespace kelvaro {
namespace {

using MainWindowLayoutTest = MainWindowFixture;

// GetWindowRect answers in screen coordinates, so the rectangle is mapped into the parent's client
// area, where the layout table is expressed. A RECT is laid out as two POINTs, hence the cast and
// the count of 2.
RECT clientRectangleOf(HWND control)
{
    RECT rectangle {};
    GetWindowRect(control, &rectangle);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rectangle), 2);
    return rectangle;
}

// Returns the full cell height, ascent plus descent, which differs from the lfHeight a font was
// created with. The previous font goes back into the context before the release, so the caller's
// font is not left selected.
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
    // The table's pixel values hold at 96 dpi only, so another scale stops the test here instead
    // of failing row after row.
    ASSERT_EQ(GetDpiForWindow(window().handle()), 96u);
    for (const testing::PixelRectangle& row : testing::expectedLayout.controls) {
        const RECT actual = clientRectangleOf(handleOf(row.control));
        SCOPED_TRACE(std::string(row.role));
        EXPECT_EQ(actual.left, row.left);
        EXPECT_EQ(actual.top, row.top);
        EXPECT_EQ(actual.right - actual.left, row.width);
        EXPECT_EQ(actual.bottom - actual.top, row.height);
    }
    // A client rectangle starts at 0, 0, so right and bottom are already its width and height.
    RECT client {};
    GetClientRect(window().handle(), &client);
    EXPECT_EQ(client.right, testing::expectedLayout.clientWidth);
    EXPECT_EQ(client.bottom, testing::expectedLayout.clientHeight);
}

TEST_F(MainWindowLayoutTest, StartsWithTheCaptionsEmptyFieldsAnEmptyListAndTheFocusInTheOriginField)
{
    EXPECT_EQ(textOf(window().handle()), Text { mainWindowDefinition.caption });
    // The spaces are part of the caption: 12 characters of name and version, then padding up to
    // 28. Trimming the caption would break this.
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
    // GW_CHILD gives the topmost child and GW_HWNDNEXT the one below it, so the walk runs from
    // front to back.
    for (HWND child = GetWindow(window().handle(), GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        // The style bit is read instead of calling IsWindowVisible, whose answer also depends on
        // the parent being visible.
        if (GetWindowLongPtrW(child, GWL_STYLE) & WS_VISIBLE) {
            frontToBack.push_back(child);
        }
    }
    std::vector<HWND> expected;
    for (const ControlDefinition& definition : mainWindowDefinition.controls) {
        expected.push_back(handleOf(definition.control));
    }
    // Comparing whole vectors checks the count as well as the order: a visible child that is not
    // in the table fails the test too.
    EXPECT_EQ(frontToBack, expected);
}

TEST_F(MainWindowLayoutTest, GivesEachControlTheStylesOfItsKind)
{
    const auto style = [&](Control control) {
        return static_cast<DWORD>(GetWindowLongPtrW(handleOf(control), GWL_STYLE));
    };
    // LBS_NODATA is valid only with LBS_OWNERDRAWFIXED and without LBS_SORT and LBS_HASSTRINGS, so
    // these styles have to change together.
    const DWORD list = style(Control::RouteList);
    // The scroll bars' styles come and go with the scroll bars.
    const DWORD listStyles = LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_NODATA | LBS_OWNERDRAWFIXED;
    EXPECT_EQ(list & listStyles, listStyles);
    EXPECT_FALSE(list
        & (LBS_SORT | LBS_MULTIPLESEL | LBS_EXTENDEDSEL | LBS_MULTICOLUMN | LBS_HASSTRINGS
            | LBS_OWNERDRAWVARIABLE));
    for (Control field : { Control::OriginField, Control::DestinationField }) {
        const DWORD fieldStyle = style(field);
        // Both alignment bits are masked because left alignment is the value 0 and cannot be
        // tested as a bit of its own.
        EXPECT_EQ(fieldStyle & (ES_CENTER | ES_RIGHT), static_cast<DWORD>(ES_CENTER));
        EXPECT_TRUE(fieldStyle & ES_AUTOHSCROLL) << "no limit by the field's width";
        EXPECT_FALSE(fieldStyle & (ES_MULTILINE | ES_PASSWORD | ES_READONLY | ES_NUMBER));
        // The cast to unsigned lets a limit of 0xFFFFFFFF pass as a very large number instead of
        // comparing as -1.
        EXPECT_GE(static_cast<unsigned>(SendMessageW(handleOf(field), EM_GETLIMITTEXT, 0, 0)),
            0x7FFFFFFEu);
    }
    for (Control label : { Control::OriginCaption, Control::DestinationCaption,
             Control::RouteHeader, Control::TitleLabel, Control::HintLabel }) {
        EXPECT_FALSE(style(label) & WS_TABSTOP);
        // The low bits of a static control's style hold one type number, not separate flags, so
        // they are masked out and compared as a whole.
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
        // This is the message a control sends its parent before painting. The window answers in
        // two ways, by setting colours in the context and by returning a brush, and both are
        // checked below.
        const auto brush = reinterpret_cast<HBRUSH>(SendMessageW(window().handle(), row.message,
            reinterpret_cast<WPARAM>(context), reinterpret_cast<LPARAM>(control)));
        LOGBRUSH painted {};
        GetObjectW(brush, sizeof painted, &painted);
        SCOPED_TRACE(static_cast<int>(row.control));
        EXPECT_EQ(GetTextColor(context), row.text);
        EXPECT_EQ(GetBkColor(context), row.background);
        EXPECT_EQ(GetBkMode(context), OPAQUE);
        // The brush fills the control's area while the background colour fills the cells behind
        // the letters. If the two differed, the text would stand in visible boxes.
        EXPECT_EQ(painted.lbColor, row.background);
        ReleaseDC(control, context);
    }
}

// The window draws the rows of the list, which holds no strings.
// A picture of one row as the window draws it, or of a text as a font
// draws it, on a black ground.
class RowPicture {
public:
    static constexpr int width = 300;
    static constexpr int height = 20;

    // The bitmap is made compatible with the screen, not with the new memory context: that one
    // starts out holding a monochrome bitmap, and a copy of its format would lose the colours.
    RowPicture()
    {
        HDC screen = GetDC(nullptr);
        context_ = CreateCompatibleDC(screen);
        bitmap_ = CreateCompatibleBitmap(screen, width, height);
        ReleaseDC(nullptr, screen);
        previous_ = SelectObject(context_, bitmap_);
    }
    // The bitmap must be deselected before it is deleted, because GDI does not delete a bitmap
    // that is still selected into a context.
    ~RowPicture()
    {
        SelectObject(context_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(context_);
    }
    // The object owns its GDI handles, and a copy would release them a second time.
    RowPicture(const RowPicture&) = delete;
    RowPicture& operator=(const RowPicture&) = delete;

    // Sends WM_DRAWITEM straight to the window with this picture as the target, so nothing has to
    // appear on the screen. The row travels as itemID, and state is whatever the test wants,
    // independent of the list's real selection or focus.
    void drawRow(HWND window, HWND list, UINT row, UINT state)
    {
        clear();
        DRAWITEMSTRUCT item {};
        item.CtlType = ODT_LISTBOX;
        item.CtlID = static_cast<UINT>(GetDlgCtrlID(list));
        item.itemID = row;
        item.itemAction = ODA_DRAWENTIRE;
        item.itemState = state;
        item.hwndItem = list;
        item.hDC = context_;
        item.rcItem = { 0, 0, width, height };
        SendMessageW(window, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
    }
    // Draws white on the black ground, so a caller counts the text's pixels with inkAgainst(RGB(0,
    // 0, 0)). The font is deselected at the end, which lets the caller delete it afterwards.
    void drawText(HFONT font, const Text& text)
    {
        clear();
        const HGDIOBJ previousFont = SelectObject(context_, font);
        SetTextColor(context_, RGB(0xFF, 0xFF, 0xFF));
        SetBkMode(context_, TRANSPARENT);
        RECT all { 0, 0, width, height };
        DrawTextW(context_, wide(text), static_cast<int>(text.size()), &all,
            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        SelectObject(context_, previousFont);
    }
    // GetPixel returns CLR_INVALID outside the bitmap, which would count as ink, so callers must
    // keep x below width and y below height.
    COLORREF at(int x, int y) const
    {
        return GetPixel(context_, x, y);
    }
    // Pixels of rows 1 to height - 2 that are not the background.
    int inkAgainst(COLORREF background) const
    {
        int ink = 0;
        for (int x = 0; x < width; ++x) {
            // With a height of 20 this visits y from 1 to 18. The top and bottom lines are left
            // out so that those edges of a focus rectangle do not count as text.
            for (int y = 1; y < height - 1; ++y) {
                ink += at(x, y) != background;
            }
        }
        return ink;
    }
    // The columns, left to right, that hold a pixel other than the background.
    std::vector<bool> inkedColumns(COLORREF background) const
    {
        std::vector<bool> columns(width);
        for (int x = 0; x < width; ++x) {
            for (int y = 1; y < height - 1; ++y) {
                // Written out in full because the element proxy of vector<bool> has no |=
                // operator.
                columns[static_cast<std::size_t>(x)]
                    = columns[static_cast<std::size_t>(x)] || at(x, y) != background;
            }
        }
        return columns;
    }

private:
    // Each drawing starts from black, since one picture is reused for several rows and old pixels
    // would be counted again.
    void clear()
    {
        RECT all { 0, 0, width, height };
        FillRect(context_, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }

    HDC context_;
    HBITMAP bitmap_;
    HGDIOBJ previous_;
};

// The widest run of columns without ink between the first and the last inked
// column.
int widestGap(const std::vector<bool>& columns)
{
    // For the columns 0 1 0 0 1 0 the leading run of 1 is dropped at the first ink, the run of 2
    // is recorded at the second, and the trailing run is never compared, so the result is 2.
    // Without any ink the result is 0.
    int widest = 0;
    int run = 0;
    bool started = false;
    for (const bool inked : columns) {
        if (inked) {
            widest = started ? std::max(widest, run) : widest;
            started = true;
            run = 0;
        } else {
            ++run;
        }
    }
    return widest;
}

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
    runtime_->window().routeList().appendRoute({ u"ABC,001 / ROUTE", 10 });
    RowPicture picture;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        picture.drawRow(window().handle(), handleOf(Control::RouteList), 0, row.state);
        // Looks only at the top line, which inkAgainst skips, so focus pixels and text are judged
        // separately.
        int focusPixels = 0;
        for (int x = 0; x < RowPicture::width; ++x) {
            focusPixels += picture.at(x, 0) != row.background;
        }
        // Samples x = 298, y = 10: far to the right of this short text and one pixel inside the
        // last column, clear of a focus line along the edge.
        EXPECT_EQ(picture.at(RowPicture::width - 2, RowPicture::height / 2), row.background);
        EXPECT_GT(picture.inkAgainst(row.background), 20);
        EXPECT_EQ(focusPixels > 0, row.state == ODS_FOCUS);
    }
}

// The font the window asks for may be stood in for (under Wine): the text
// must still come out bold, with clearly more ink than the regular weight.
TEST_F(MainWindowLayoutTest, DrawsItsTextReallyBold)
{
    const Text text = u"PRF,002 / OBOKA Z74 HAREM ICAO from";
    auto* windowFont
        = reinterpret_cast<HFONT>(SendMessageW(handleOf(Control::RouteList), WM_GETFONT, 0, 0));
    // The comparison font is a copy of the window's own description with only the weight changed,
    // so a difference in ink comes from the weight and not from size or face.
    LOGFONTW regular {};
    GetObjectW(windowFont, sizeof regular, &regular);
    regular.lfWeight = FW_NORMAL;
    HFONT regularFont = CreateFontIndirectW(&regular);
    RowPicture picture;
    picture.drawText(windowFont, text);
    const int boldInk = picture.inkAgainst(RGB(0, 0, 0));
    picture.drawText(regularFont, text);
    const int regularInk = picture.inkAgainst(RGB(0, 0, 0));
    DeleteObject(regularFont);
    // Requires over 15 percent more ink, in whole numbers: with 1000 regular pixels, 1150 bold
    // ones fail and 1151 pass.
    EXPECT_GT(boldInk * 100, regularInk * 115) << boldInk << " against " << regularInk;
}

// A tab is expanded to the next tab stop, as on Linux, not drawn as a glyph.
TEST_F(MainWindowLayoutTest, DrawsATabInARouteAsAGap)
{
    // The two routes differ only in the character between A and B, so the first gives the width of
    // an ordinary gap to measure the tab against. A tab drawn as a glyph would put ink into the
    // gap and narrow it.
    runtime_->window().routeList().appendRoute({ u"ABC,001 / A B", 10 });
    runtime_->window().routeList().appendRoute({ u"ABC,001 / A\tB", 10 });
    window().routeList().showPending();
    const COLORREF background = RGB(0xFF, 0xFF, 0xC0);
    RowPicture picture;
    picture.drawRow(window().handle(), handleOf(Control::RouteList), 0, 0);
    const int spaceGap = widestGap(picture.inkedColumns(background));
    picture.drawRow(window().handle(), handleOf(Control::RouteList), 1, 0);
    const int tabGap = widestGap(picture.inkedColumns(background));
    EXPECT_GT(tabGap, 2 * spaceGap) << tabGap << " against " << spaceGap;
}

// A frame in the rows' text colour takes the place of the list's edge while
// the list has the focus, also while it is empty or nothing is selected.
TEST_F(MainWindowLayoutTest, TheListShowsAFocusFrameWhileItHasTheFocusEmptyOrNot)
{
    const HWND list = handleOf(Control::RouteList);
    const COLORREF frameColour = RGB(0x00, 0x00, 0xC0);
    // Repaints the list at once, frame included, then reads pixels through GetWindowDC, whose
    // origin is the window's outer corner; GetDC would not reach the edge. The middle of the top,
    // left and bottom edges must all have the colour.
    const auto frameShown = [&] {
        RedrawWindow(list, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        RECT outer {};
        GetWindowRect(list, &outer);
        HDC context = GetWindowDC(list);
        const int width = outer.right - outer.left;
        const int height = outer.bottom - outer.top;
        const bool shown = GetPixel(context, width / 2, 0) == frameColour
            && GetPixel(context, 1, height / 2) == frameColour
            && GetPixel(context, width / 2, height - 1) == frameColour;
        ReleaseDC(list, context);
        return shown;
    };
    // The first pass checks the empty list, and the second adds three rows to that same list. Each
    // pass moves the focus in and out again, so the frame must both appear and vanish.
    for (const int rows : { 0, 3 }) {
        SCOPED_TRACE(rows);
        for (int row = 0; row < rows; ++row) {
            runtime_->window().routeList().appendRoute({ u"ABC,001 / ROUTE", 10 });
        }
        window().routeList().showPending();
        SetFocus(list);
        EXPECT_TRUE(processUntil(frameShown));
        SetFocus(handleOf(Control::OriginField));
        EXPECT_TRUE(processUntil([&] { return !frameShown(); }));
    }
}

// Neither button is the default one, also once a button had the focus: a
// dialog's navigation makes a focused button the default otherwise.
TEST_F(MainWindowLayoutTest, NoButtonIsDrawnAsTheDefaultAtStartOrLater)
{
    const auto noDefault = [&] {
        for (Control button : { Control::GetRouteButton, Control::EndProgramButton }) {
            const auto style = static_cast<DWORD>(GetWindowLongPtrW(handleOf(button), GWL_STYLE));
            // The button type is a number in the low bits and BS_PUSHBUTTON is 0, so it can only
            // be recognised by masking and comparing. A default button would give
            // BS_DEFPUSHBUTTON.
            EXPECT_EQ(style & BS_TYPEMASK, static_cast<DWORD>(BS_PUSHBUTTON))
                << static_cast<int>(button);
        }
        // The dialog's own record of a default button is separate from the button styles, so it is
        // checked too; the high word says whether there is one.
        const LRESULT defaultId = SendMessageW(window().handle(), DM_GETDEFID, 0, 0);
        EXPECT_NE(HIWORD(defaultId), DC_HASDEFID);
    };
    noDefault();
    for (int tab = 0; tab < 5; ++tab) {
        SCOPED_TRACE(tab);
        // The key goes to whichever control has the focus at that moment, so each round continues
        // from where the last one ended.
        pressKey(GetFocus(), VK_TAB);
        processPending();
        noDefault();
    }
    typeInto(Control::OriginField, u"EDDF");
    typeInto(Control::DestinationField, u"EDDM");
    click(Control::GetRouteButton);
    ASSERT_TRUE(processUntil([&] { return listCount() == 3; }));
    noDefault();
}

TEST_F(MainWindowLayoutTest, UsesArialBoldAtTheWindowsDpi)
{
    auto* font
        = reinterpret_cast<HFONT>(SendMessageW(handleOf(Control::RouteList), WM_GETFONT, 0, 0));
    LOGFONTW logical {};
    ASSERT_EQ(GetObjectW(font, sizeof logical, &logical), static_cast<int>(sizeof logical));
    // A negative lfHeight asks for a character height without internal leading. The value fits 10
    // points at 96 dpi: 10 * 96 / 72 = 13.3, rounded to 13. The row height below is therefore
    // compared with the measured cell height, not with 13.
    EXPECT_EQ(logical.lfHeight, -13);
    EXPECT_EQ(logical.lfWeight, 700);
    EXPECT_EQ(logical.lfCharSet, ANSI_CHARSET);
    EXPECT_FALSE(logical.lfItalic || logical.lfUnderline || logical.lfStrikeOut);
    EXPECT_STREQ(logical.lfFaceName, L"Arial");
    EXPECT_EQ(SendMessageW(handleOf(Control::RouteList), LB_GETITEMHEIGHT, 0, 0),
        fontHeight(handleOf(Control::RouteList), font));
    for (const ControlDefinition& definition : mainWindowDefinition.controls) {
        // Compares handles, not descriptions: the controls must share one font object, and an
        // equal second font would fail.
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
    // Dividing by 2.0 with a tolerance of 1 accepts either rounding of an odd remainder: 1115
    // spare pixels give 557.5, and both 557 and 558 pass.
    EXPECT_NEAR(outer.left, (screenWidth - (outer.right - outer.left)) / 2.0, 1.0);
    EXPECT_NEAR(outer.top, (screenHeight - (outer.bottom - outer.top)) / 2.0, 1.0);
}

TEST_F(MainWindowLayoutTest, RescalesWindowControlsAndFontWhenTheDpiChanges)
{
    RECT outer {};
    GetWindowRect(window().handle(), &outer);
    // The suggested rectangle is only one pixel in size, so the client size expected below cannot
    // come from it; the window has to work out its size from the new dpi.
    RECT suggested { outer.left, outer.top, outer.left + 1, outer.top + 1 };
    SendMessageW(window().handle(), WM_DPICHANGED, MAKEWPARAM(144, 144),
        reinterpret_cast<LPARAM>(&suggested));
    RECT client {};
    GetClientRect(window().handle(), &client);
    EXPECT_EQ(client.right, 1200);
    EXPECT_EQ(client.bottom, 386);
    const RECT list = clientRectangleOf(handleOf(Control::RouteList));
    // The margins stay equal after scaling: 11 on the left, and 1200 - (11 + 1178) = 11 on the
    // right.
    EXPECT_EQ(list.left, 11);
    EXPECT_EQ(list.top, 42);
    EXPECT_EQ(list.right - list.left, 1178);
    EXPECT_EQ(list.bottom - list.top, 270);
    // The font is fetched after the message, because a handle obtained earlier could belong to the
    // font for the old dpi.
    auto* font
        = reinterpret_cast<HFONT>(SendMessageW(handleOf(Control::OriginField), WM_GETFONT, 0, 0));
    LOGFONTW logical {};
    GetObjectW(font, sizeof logical, &logical);
    EXPECT_EQ(logical.lfHeight, -20);
    // A list with fixed owner-drawn rows does not adjust their height to a new font by itself, so
    // the window must set it again or the larger text would be cut off.
    EXPECT_EQ(SendMessageW(handleOf(Control::RouteList), LB_GETITEMHEIGHT, 0, 0),
        fontHeight(handleOf(Control::RouteList), font));
}

} // namespace
} // namespace kelvaro
