#include "win32/RouteListBox.h"

#include "core/form/WindowDefinition.h"
#include "win32/WideText.h"

namespace kelvaro {

namespace {

// Clearing a list this long gives its memory back to the system.
constexpr std::size_t longList = 10000;
constexpr UINT rowFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_EXPANDTABS;

std::size_t shownLength(const ListEntry& entry)
{
    return entry.text.size() > longestShownEntry ? longestShownEntry + entryCut.size()
                                                 : entry.text.size();
}

} // namespace

RouteListBox::RouteListBox(HWND listBox)
    : listBox_(listBox)
{
}

void RouteListBox::append(ListEntry entry)
{
    const std::size_t length = shownLength(entry);
    if (length > longestLength_) {
        longestLength_ = length;
        longestRow_ = entries_.size();
    }
    entries_.push_back(std::move(entry));
}

void RouteListBox::clear()
{
    SendMessageW(listBox_, LB_RESETCONTENT, 0, 0);
    SendMessageW(listBox_, LB_SETHORIZONTALEXTENT, 0, 0);
    const bool wasLong = entries_.size() >= longList;
    std::vector<ListEntry>().swap(entries_);
    if (wasLong) {
        // The entries' memory goes back to the system rather than waiting
        // in the heap for the next long list.
        HeapCompact(GetProcessHeap(), 0);
    }
    longestRow_ = 0;
    longestLength_ = 0;
    measuredLength_ = 0;
}

Text RouteListBox::shownText(std::size_t index) const
{
    const Text& text = entries_[index].text;
    if (text.size() <= longestShownEntry) {
        return text;
    }
    return text.substr(0, longestShownEntry) + Text(entryCut);
}

void RouteListBox::showAll()
{
    const auto count = static_cast<LRESULT>(entries_.size());
    if (SendMessageW(listBox_, LB_GETCOUNT, 0, 0) == count) {
        return;
    }
    const LRESULT selected = SendMessageW(listBox_, LB_GETCURSEL, 0, 0);
    const LRESULT top = SendMessageW(listBox_, LB_GETTOPINDEX, 0, 0);
    SendMessageW(listBox_, LB_SETCOUNT, static_cast<WPARAM>(count), 0);
    // Wine's list box keeps both as the count grows; Windows' starts afresh.
    if (SendMessageW(listBox_, LB_GETCURSEL, 0, 0) != selected) {
        SendMessageW(listBox_, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
    }
    if (SendMessageW(listBox_, LB_GETTOPINDEX, 0, 0) != top) {
        SendMessageW(listBox_, LB_SETTOPINDEX, static_cast<WPARAM>(top), 0);
    }
}

void RouteListBox::widenToLongestRow(HFONT font, int margin)
{
    if (entries_.empty() || longestLength_ == measuredLength_) {
        return;
    }
    measuredLength_ = longestLength_;
    const Text shown = shownText(longestRow_);
    HDC context = GetDC(listBox_);
    const HGDIOBJ previousFont = SelectObject(context, font);
    RECT needed {};
    DrawTextW(
        context, wide(shown), static_cast<int>(shown.size()), &needed, rowFormat | DT_CALCRECT);
    SelectObject(context, previousFont);
    ReleaseDC(listBox_, context);
    const LRESULT width = needed.right + 2 * margin;
    if (width > SendMessageW(listBox_, LB_GETHORIZONTALEXTENT, 0, 0)) {
        SendMessageW(listBox_, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(width), 0);
    }
}

// The whole row is drawn for every action, the focus rectangle last, so a
// row never keeps a focus rectangle it lost.
void RouteListBox::drawRow(const DRAWITEMSTRUCT& item, HFONT font, COLORREF textColour,
    HBRUSH background, int margin) const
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
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    FillRect(context, &row, selected ? GetSysColorBrush(COLOR_HIGHLIGHT) : background);
    SetTextColor(context, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : textColour);
    SetBkMode(context, TRANSPARENT);
    const HGDIOBJ previousFont = SelectObject(context, font);
    const Text shown = shownText(item.itemID);
    RECT text = row;
    text.left += margin;
    DrawTextW(context, wide(shown), static_cast<int>(shown.size()), &text, rowFormat);
    SelectObject(context, previousFont);
    if ((item.itemState & ODS_FOCUS) != 0) {
        DrawFocusRect(context, &row);
    }
}

} // namespace kelvaro
