#include "win32/RouteListBox.h"

#include "core/form/WindowDefinition.h"
#include "core/routes/EntryMemory.h"
#include "win32/ControlColours.h"
#include "win32/RouteListAccessible.h"
#include "win32/WideText.h"

#include <windowsx.h>

#include <algorithm>

namespace kelvaro {

namespace {

constexpr UINT rowFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_EXPANDTABS;
// While a query fills the list it draws itself this often.
constexpr ULONGLONG redrawIntervalMs = 100;
// Drawing the list again costs more the longer it is: a long list is drawn
// once more per this many entries.
constexpr ULONGLONG entriesPerRedrawMs = 2000;

std::size_t shownLength(const ListEntry& entry)
{
    return entry.text.size() > longestShownEntry ? longestShownEntry + entryCut.size()
                                                 : entry.text.size();
}

} // namespace

// Subclassed to answer a screen reader itself. Not with SetWindowSubclass:
// its bookkeeping makes every message to the list cost far more.
RouteListBox::RouteListBox(HWND listBox, const ControlColours& colours)
    : listBox_(listBox)
    , colours_(colours)
    , tip_(listBox)
{
    SetWindowLongPtrW(listBox_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    listBoxProcedure_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(listBox_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
}

RouteListBox::~RouteListBox()
{
    dropAccessible();
    SetWindowLongPtrW(listBox_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(listBoxProcedure_));
    SetWindowLongPtrW(listBox_, GWLP_USERDATA, 0);
}

void RouteListBox::appendRoute(ListEntry entry)
{
    suspendRedraw();
    const std::size_t length = shownLength(entry);
    // Kept first: an entry that finds no memory leaves the list as it was.
    entries_.push_back(std::move(entry));
    if (length > longestLength_) {
        longestLength_ = length;
        longestRow_ = entries_.size() - 1;
    }
}

void RouteListBox::clearRoutes()
{
    SendMessageW(listBox_, LB_RESETCONTENT, 0, 0);
    SendMessageW(listBox_, LB_SETHORIZONTALEXTENT, 0, 0);
    releaseEntries(entries_);
    longestRow_ = 0;
    longestLength_ = 0;
    measuredLength_ = 0;
    tippedRow_.reset();
    tip_.tell(Text {});
}

int RouteListBox::routeCount()
{
    return static_cast<int>(entries_.size());
}

std::optional<ListEntry> RouteListBox::selectedRoute()
{
    const std::optional<std::size_t> row = selected();
    if (!row) {
        return std::nullopt;
    }
    return entries_[*row];
}

Text RouteListBox::shownText(std::size_t index) const
{
    Text cut;
    return shownIn(index, cut);
}

// Rows are drawn and measured often: an entry short enough is shown as it
// is, without a copy; only a cut one is made, in cut.
const Text& RouteListBox::shownIn(std::size_t index, Text& cut) const
{
    const Text& text = entries_[index].text;
    if (text.size() <= longestShownEntry) {
        return text;
    }
    cut = text.substr(0, longestShownEntry) + Text(entryCut);
    return cut;
}

std::optional<std::size_t> RouteListBox::selected() const
{
    const LRESULT row = SendMessageW(listBox_, LB_GETCURSEL, 0, 0);
    if (row == LB_ERR) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(row);
}

void RouteListBox::suspendRedraw()
{
    if (!redrawSuspended_) {
        SendMessageW(listBox_, WM_SETREDRAW, FALSE, 0);
        redrawSuspended_ = true;
    }
}

void RouteListBox::showPending()
{
    if (!redrawSuspended_) {
        return;
    }
    showAll();
    widenToLongestRow();
    SendMessageW(listBox_, WM_SETREDRAW, TRUE, 0);
    RedrawWindow(
        listBox_, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
    redrawSuspended_ = false;
    lastRedraw_ = GetTickCount64();
}

void RouteListBox::showPendingIfDue()
{
    if (!redrawSuspended_) {
        return;
    }
    const ULONGLONG interval = std::max(redrawIntervalMs, entries_.size() / entriesPerRedrawMs);
    if (GetTickCount64() - lastRedraw_ >= interval) {
        showPending();
    }
}

void RouteListBox::showAll()
{
    const auto count = static_cast<LRESULT>(entries_.size());
    if (SendMessageW(listBox_, LB_GETCOUNT, 0, 0) == count) {
        return;
    }
    const LRESULT selectedRow = SendMessageW(listBox_, LB_GETCURSEL, 0, 0);
    const LRESULT top = SendMessageW(listBox_, LB_GETTOPINDEX, 0, 0);
    SendMessageW(listBox_, LB_SETCOUNT, static_cast<WPARAM>(count), 0);
    // Wine's list box keeps both as the count grows; Windows' starts afresh.
    if (SendMessageW(listBox_, LB_GETCURSEL, 0, 0) != selectedRow) {
        SendMessageW(listBox_, LB_SETCURSEL, static_cast<WPARAM>(selectedRow), 0);
    }
    if (SendMessageW(listBox_, LB_GETTOPINDEX, 0, 0) != top) {
        SendMessageW(listBox_, LB_SETTOPINDEX, static_cast<WPARAM>(top), 0);
    }
}

void RouteListBox::widenToLongestRow()
{
    if (entries_.empty() || longestLength_ == measuredLength_) {
        return;
    }
    measuredLength_ = longestLength_;
    const LRESULT width = shownWidth(longestRow_) + 2 * margin();
    if (width > SendMessageW(listBox_, LB_GETHORIZONTALEXTENT, 0, 0)) {
        SendMessageW(listBox_, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(width), 0);
    }
}

int RouteListBox::shownWidth(std::size_t row) const
{
    Text cut;
    const Text& shown = shownIn(row, cut);
    HDC context = GetDC(listBox_);
    const HGDIOBJ previousFont = SelectObject(context, font_);
    RECT needed {};
    DrawTextW(
        context, wide(shown), static_cast<int>(shown.size()), &needed, rowFormat | DT_CALCRECT);
    SelectObject(context, previousFont);
    ReleaseDC(listBox_, context);
    return needed.right;
}

// An owner-drawn list takes its rows' height from its owner alone.
void RouteListBox::setFont(HFONT font, UINT dpi)
{
    font_ = font;
    dpi_ = dpi;
    SendMessageW(listBox_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    SendMessageW(listBox_, LB_SETITEMHEIGHT, 0, MAKELPARAM(rowHeight(), 0));
    measuredLength_ = 0;
    widenToLongestRow();
}

// In the list's font, or in the system's while it has none yet.
int RouteListBox::rowHeight() const
{
    HDC context = GetDC(listBox_);
    const HGDIOBJ previousFont = font_ != nullptr ? SelectObject(context, font_) : nullptr;
    TEXTMETRICW metrics {};
    GetTextMetricsW(context, &metrics);
    if (previousFont != nullptr) {
        SelectObject(context, previousFont);
    }
    ReleaseDC(listBox_, context);
    return metrics.tmHeight;
}

// The space in front of a row's text.
int RouteListBox::margin() const
{
    return GetSystemMetricsForDpi(SM_CXEDGE, dpi_);
}

// The whole row is drawn for every action, the focus rectangle last, so a
// row never keeps a focus rectangle it lost.
void RouteListBox::drawRow(const DRAWITEMSTRUCT& item) const
{
    HDC context = item.hDC;
    const RECT row = item.rcItem;
    if (item.itemID >= entries_.size()) {
        // The focus rectangle of an empty list, which the list box toggles.
        if (item.itemAction == ODA_FOCUS) {
            DrawFocusRect(context, &row);
        }
        return;
    }
    const bool isSelected = (item.itemState & ODS_SELECTED) != 0;
    FillRect(context, &row,
        isSelected ? GetSysColorBrush(COLOR_HIGHLIGHT)
                   : colours_.backgroundBrush(Control::RouteList));
    SetTextColor(
        context, isSelected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : colours_.text(Control::RouteList));
    SetBkMode(context, TRANSPARENT);
    const HGDIOBJ previousFont = SelectObject(context, font_);
    Text cut;
    const Text& shown = shownIn(item.itemID, cut);
    RECT text = row;
    text.left += margin();
    DrawTextW(context, wide(shown), static_cast<int>(shown.size()), &text, rowFormat);
    SelectObject(context, previousFont);
    if ((item.itemState & ODS_FOCUS) != 0) {
        DrawFocusRect(context, &row);
    }
}

// The list box itself would select the row that has the focus rectangle,
// whatever the key.
bool RouteListBox::selectOnFirstKey(const MSG& message)
{
    const WPARAM key = message.wParam;
    if (message.message != WM_KEYDOWN || message.hwnd != listBox_
        || (key != VK_DOWN && key != VK_UP && key != VK_HOME && key != VK_END) || selected()
        || entries_.empty()) {
        return false;
    }
    showPending();
    const std::size_t row = key == VK_END ? entries_.size() - 1 : 0;
    SendMessageW(listBox_, LB_SETCURSEL, row, 0);
    // Told as a move between rows is: the row, not the list, is the one
    // selected and focused now.
    const auto child = static_cast<LONG>(row + 1);
    NotifyWinEvent(EVENT_OBJECT_SELECTION, listBox_, OBJID_CLIENT, child);
    if (GetFocus() == listBox_) {
        NotifyWinEvent(EVENT_OBJECT_FOCUS, listBox_, OBJID_CLIENT, child);
    }
    return true;
}

bool RouteListBox::isCopyKey(const MSG& message) const
{
    return message.message == WM_KEYDOWN && message.hwnd == listBox_
        && (message.wParam == 'C' || message.wParam == VK_INSERT) && GetKeyState(VK_CONTROL) < 0
        && GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_MENU) >= 0;
}

// The outcome is told at once too: the focus is seldom on the list when a
// query ends.
void RouteListBox::describeRoutes(const Text& description)
{
    description_ = description;
    NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, listBox_, OBJID_CLIENT, CHILDID_SELF);
    announcer_.announce(GetParent(listBox_), description);
}

LRESULT CALLBACK RouteListBox::procedure(HWND list, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<RouteListBox*>(GetWindowLongPtrW(list, GWLP_USERDATA));
    const WNDPROC listBoxProcedure = self->listBoxProcedure_;
    if (message == WM_GETOBJECT) {
        if (const std::optional<LRESULT> answered = self->answerObjectRequest(wParam, lParam)) {
            return *answered;
        }
    } else if (message == WM_NCDESTROY) {
        self->dropAccessible();
    } else if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) {
        self->followPointer(message, wParam, lParam);
    }
    const LRESULT result = CallWindowProcW(listBoxProcedure, list, message, wParam, lParam);
    if (message == WM_NCPAINT && GetFocus() == list) {
        self->drawFocusFrame();
    } else if (message == WM_SETFOCUS || message == WM_KILLFOCUS) {
        // Erased too: Wine's list box leaves the space below the rows in
        // the system's window colour otherwise.
        RedrawWindow(list, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE);
    }
    return result;
}

// In place of the list's sunken edge, which no scrolling moves; in the rows'
// text colour, which the table chose to stand out on the list and around it.
void RouteListBox::drawFocusFrame() const
{
    RECT frame {};
    GetWindowRect(listBox_, &frame);
    OffsetRect(&frame, -frame.left, -frame.top);
    HDC context = GetWindowDC(listBox_);
    HBRUSH brush = CreateSolidBrush(colours_.text(Control::RouteList));
    for (int ring = 0; ring < margin(); ++ring) {
        FrameRect(context, &frame, brush);
        InflateRect(&frame, -1, -1);
    }
    DeleteObject(brush);
    ReleaseDC(listBox_, context);
}

std::optional<LRESULT> RouteListBox::answerObjectRequest(WPARAM wParam, LPARAM lParam)
{
    if (static_cast<LONG>(lParam) != OBJID_CLIENT) {
        return std::nullopt;
    }
    if (accessible_ == nullptr) {
        accessible_ = RouteListAccessible::create(*this);
    }
    if (accessible_ == nullptr) {
        return std::nullopt;
    }
    return LresultFromObject(__uuidof(IAccessible), wParam, static_cast<IAccessible*>(accessible_));
}

void RouteListBox::followPointer(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_MOUSEMOVE) {
        const std::optional<std::size_t> row = rowAt(GET_Y_LPARAM(lParam));
        if (row != tippedRow_) {
            tippedRow_ = row;
            tip_.tell(row && isWiderThanList(*row) ? entries_[*row].text : Text {});
        }
    }
    tip_.relay(message, wParam, lParam);
}

// Worked out from the rows' height: LB_ITEMFROMPOINT gives only 16 bits.
std::optional<std::size_t> RouteListBox::rowAt(int y) const
{
    const auto height = SendMessageW(listBox_, LB_GETITEMHEIGHT, 0, 0);
    if (y < 0 || height <= 0) {
        return std::nullopt;
    }
    const auto row
        = static_cast<std::size_t>(SendMessageW(listBox_, LB_GETTOPINDEX, 0, 0) + y / height);
    const auto shown = static_cast<std::size_t>(SendMessageW(listBox_, LB_GETCOUNT, 0, 0));
    if (row >= shown) {
        return std::nullopt;
    }
    return row;
}

bool RouteListBox::isWiderThanList(std::size_t row) const
{
    RECT client {};
    GetClientRect(listBox_, &client);
    return shownWidth(row) + 2 * margin() > client.right;
}

void RouteListBox::dropAccessible()
{
    if (accessible_ != nullptr) {
        accessible_->disconnect();
        accessible_->Release();
        accessible_ = nullptr;
    }
}

} // namespace kelvaro
