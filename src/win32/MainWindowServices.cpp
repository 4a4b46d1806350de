#include "win32/MainWindow.h"

#include "core/form/ProblemText.h"
#include "core/text/RuntimeError.h"
#include "win32/AccessibleAnnotations.h"
#include "win32/Clipboard.h"
#include "win32/SystemError.h"
#include "win32/Twips.h"
#include "win32/WideText.h"

#include <algorithm>
#include <cmath>

namespace kelvaro {

namespace {

// While a query fills the list it draws itself this often.
constexpr ULONGLONG listRedrawIntervalMs = 100;
// Drawing the list again costs more the longer it is: a long list is drawn
// once more per this many entries, so filling it stays linear in its length.
constexpr ULONGLONG entriesPerRedrawMs = 2000;
// Clearing a list this long gives its memory back to the system.
constexpr std::size_t longList = 10000;
constexpr std::size_t firstReservation = 1024;

Text windowText(HWND window)
{
    Text text(static_cast<std::size_t>(GetWindowTextLengthW(window)), u'\0');
    if (!text.empty()) {
        const int copied = GetWindowTextW(window, wide(text), static_cast<int>(text.size()) + 1);
        text.resize(static_cast<std::size_t>(copied));
    }
    return text;
}

void setWindowText(HWND window, const Text& text)
{
    if (!SetWindowTextW(window, wide(text))) {
        throw systemError(u"Cannot set a control's text");
    }
}

} // namespace

HWND MainWindow::control(Control control, ControlKind kind) const
{
    if (definitionOf(control).kind != kind) {
        throw RuntimeError(
            Text { definitionOf(control).name } + u" is not the kind of control asked for");
    }
    return controlHandle(control);
}

Text MainWindow::fieldText(Control field)
{
    return windowText(control(field, ControlKind::TextField));
}

void MainWindow::setFieldText(Control field, const Text& text)
{
    setWindowText(control(field, ControlKind::TextField), text);
}

void MainWindow::setLabelCaption(Control label, const Text& text)
{
    setWindowText(control(label, ControlKind::Label), text);
}

void MainWindow::clearList(Control list)
{
    HWND listBox = control(list, ControlKind::ListBox);
    SendMessageW(listBox, LB_RESETCONTENT, 0, 0);
    wholeEntries_.clear();
    const bool wasLong = routeTextAt_.size() >= longList;
    std::vector<std::uint8_t>().swap(routeTextAt_);
    reservedItems_ = 0;
    if (wasLong) {
        // The entries' memory goes back to the system rather than waiting
        // in the heap for the next long list.
        HeapCompact(GetProcessHeap(), 0);
    }
    longestShown_.clear();
    measuredLength_ = 0;
    SendMessageW(listBox, LB_SETHORIZONTALEXTENT, 0, 0);
}

// Redrawing after every item would cost milliseconds each; the list draws
// itself again at a pump now and then and when the procedure ends.
void MainWindow::appendListItem(Control list, ListEntry entry)
{
    HWND listBox = control(list, ControlKind::ListBox);
    Text& text = entry.text;
    suspendListRedraw();
    reserveListRoom(listBox);
    const bool cut = text.size() > longestShownEntry;
    const Text shown = cut ? text.substr(0, longestShownEntry) + Text(entryCut) : Text();
    const LRESULT added = SendMessageW(
        listBox, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(cut ? shown : text)));
    if (added == LB_ERR || added == LB_ERRSPACE) {
        throw RuntimeError(u"The list has no room for another entry");
    }
    routeTextAt_.push_back(static_cast<std::uint8_t>(entry.routeTextAt));
    if ((cut ? shown : text).size() > longestShown_.size()) {
        longestShown_ = cut ? shown : text;
    }
    if (cut) {
        wholeEntries_[static_cast<std::int32_t>(added)] = std::move(text);
    }
}

// A list box may grow its item storage a few items at a time, copying all of
// it each time: room is made for as many items again as the list holds.
void MainWindow::reserveListRoom(HWND listBox)
{
    if (routeTextAt_.size() < reservedItems_) {
        return;
    }
    const std::size_t more = std::max(routeTextAt_.size(), firstReservation);
    SendMessageW(listBox, LB_INITSTORAGE, static_cast<WPARAM>(more), 0);
    reservedItems_ = routeTextAt_.size() + more;
}

// The list scrolls sideways as far as its widest entry reaches. Measuring
// every entry, or widening the list for each, would cost more than adding
// it: the entry with the most characters is measured as the list is drawn.
void MainWindow::widenForLongestEntry()
{
    if (longestShown_.size() == measuredLength_) {
        return;
    }
    measuredLength_ = longestShown_.size();
    const Text& shown = longestShown_;
    HWND listBox = controlHandle(Control::RouteList);
    HDC context = GetDC(listBox);
    const HGDIOBJ previousFont = SelectObject(context, font_);
    SIZE extent {};
    GetTextExtentPoint32W(context, wide(shown), static_cast<int>(shown.size()), &extent);
    SelectObject(context, previousFont);
    ReleaseDC(listBox, context);
    // A few pixels more for the margin in front of each entry.
    const LRESULT width = extent.cx + GetSystemMetricsForDpi(SM_CXEDGE, dpi_) * 4;
    if (width > SendMessageW(listBox, LB_GETHORIZONTALEXTENT, 0, 0)) {
        SendMessageW(listBox, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(width), 0);
    }
}

std::int32_t MainWindow::listCount(Control list)
{
    return static_cast<std::int32_t>(
        SendMessageW(control(list, ControlKind::ListBox), LB_GETCOUNT, 0, 0));
}

void MainWindow::describeList(Control list, const Text& description)
{
    const HWND listBox = control(list, ControlKind::ListBox);
    annotations_->setDescription(listBox, description);
    NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, listBox, OBJID_CLIENT, CHILDID_SELF);
}

std::optional<std::int32_t> MainWindow::selectedListItem(Control list)
{
    const LRESULT selected = SendMessageW(control(list, ControlKind::ListBox), LB_GETCURSEL, 0, 0);
    if (selected == LB_ERR) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(selected);
}

ListEntry MainWindow::listItem(Control list, std::int32_t index)
{
    HWND listBox = control(list, ControlKind::ListBox);
    const LRESULT length = SendMessageW(listBox, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == LB_ERR || static_cast<std::size_t>(index) >= routeTextAt_.size()) {
        throw RuntimeError(u"No list entry at that index");
    }
    const std::size_t routeTextAt = routeTextAt_[static_cast<std::size_t>(index)];
    if (const auto whole = wholeEntries_.find(index); whole != wholeEntries_.end()) {
        return { whole->second, routeTextAt };
    }
    Text text(static_cast<std::size_t>(length), u'\0');
    const LRESULT copied = SendMessageW(
        listBox, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(wide(text)));
    text.resize(static_cast<std::size_t>(copied == LB_ERR ? 0 : copied));
    const std::size_t routeStart = std::min(routeTextAt, text.size());
    return { std::move(text), routeStart };
}

void MainWindow::clearClipboard()
{
    emptyClipboard(window_);
}

void MainWindow::setClipboardText(const Text& text)
{
    putClipboardText(window_, text);
}

float MainWindow::screenWidth()
{
    return toTwips(GetSystemMetricsForDpi(SM_CXSCREEN, dpi_));
}

float MainWindow::screenHeight()
{
    return toTwips(GetSystemMetricsForDpi(SM_CYSCREEN, dpi_));
}

float MainWindow::windowWidth()
{
    const RECT outer = outerRectangle();
    return toTwips(outer.right - outer.left);
}

float MainWindow::windowHeight()
{
    const RECT outer = outerRectangle();
    return toTwips(outer.bottom - outer.top);
}

void MainWindow::setWindowLeft(float left)
{
    const RECT outer = outerRectangle();
    if (!SetWindowPos(window_, nullptr, toPixels(left), outer.top, 0, 0,
            SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE)) {
        throw systemError(u"Cannot move the window");
    }
}

void MainWindow::setWindowTop(float top)
{
    const RECT outer = outerRectangle();
    if (!SetWindowPos(window_, nullptr, outer.left, toPixels(top), 0, 0,
            SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE)) {
        throw systemError(u"Cannot move the window");
    }
}

Text MainWindow::programDirectory()
{
    return programDirectory_;
}

void MainWindow::pumpEvents()
{
    const ULONGLONG redrawInterval
        = std::max(listRedrawIntervalMs, routeTextAt_.size() / entriesPerRedrawMs);
    if (listRedrawSuspended_ && GetTickCount64() - lastListRedraw_ >= redrawInterval) {
        resumeListRedraw();
    }
    MSG message;
    // A quit taken from the queue here is remembered in quitRequested_, so
    // the main loop ends once the running procedure has unwound.
    while (!quitRequested_ && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            quitRequested_ = true;
            break;
        }
        processMessage(message);
    }
}

void MainWindow::endProgram()
{
    requestQuit();
}

Text MainWindow::upperCase(const Text& text)
{
    Text upper = text;
    if (!upper.empty()) {
        CharUpperBuffW(wide(upper), static_cast<DWORD>(upper.size()));
    }
    return upper;
}

void MainWindow::showProblem(const Problem& problem)
{
    problemShown_ = true;
    const HWND hint = controlHandle(Control::HintLabel);
    setWindowText(hint, problemThatFits(problem));
    setHintTipText(wording(problem));
    // Told at once: the focus stays where it was, away from the hint.
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, hint, OBJID_CLIENT, CHILDID_SELF);
    if (hintIsLiveRegion_) {
        NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, hint, OBJID_CLIENT, CHILDID_SELF);
    }
}

void MainWindow::clearProblem()
{
    problemShown_ = false;
    setWindowText(
        controlHandle(Control::HintLabel), Text { definitionOf(Control::HintLabel).startText });
    setHintTipText(Text {});
}

Text MainWindow::problemThatFits(const Problem& problem) const
{
    const HWND hint = controlHandle(Control::HintLabel);
    RECT room {};
    GetClientRect(hint, &room);
    HDC context = GetDC(hint);
    const HGDIOBJ previousFont = SelectObject(context, font_);
    const Text shortened = shortenedToFit(problem, [&](const Text& candidate) {
        RECT needed { 0, 0, room.right, 0 };
        DrawTextW(context, wide(candidate), static_cast<int>(candidate.size()), &needed,
            DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
        return needed.bottom <= room.bottom && needed.right <= room.right;
    });
    SelectObject(context, previousFont);
    ReleaseDC(hint, context);
    return shortened;
}

void MainWindow::suspendListRedraw()
{
    if (!listRedrawSuspended_) {
        SendMessageW(controlHandle(Control::RouteList), WM_SETREDRAW, FALSE, 0);
        listRedrawSuspended_ = true;
    }
}

void MainWindow::resumeListRedraw()
{
    if (!listRedrawSuspended_) {
        return;
    }
    widenForLongestEntry();
    HWND listBox = controlHandle(Control::RouteList);
    SendMessageW(listBox, WM_SETREDRAW, TRUE, 0);
    RedrawWindow(
        listBox, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
    listRedrawSuspended_ = false;
    lastListRedraw_ = GetTickCount64();
}

RECT MainWindow::outerRectangle() const
{
    RECT outer {};
    if (!GetWindowRect(window_, &outer)) {
        throw systemError(u"Cannot read the window's size");
    }
    return outer;
}

float MainWindow::toTwips(int pixels) const
{
    return pixelsToTwips(pixels, dpi_);
}

int MainWindow::toPixels(float twips) const
{
    return static_cast<int>(std::lround(twips * static_cast<float>(dpi_) / twipsPerInch));
}

} // namespace kelvaro
