/*
 * Carries out what the form asks of its window: reading and writing controls by their Control id,
 * filling the route list, using the clipboard, placing the window, pumping messages and showing
 * problems. Access to fields, labels and lists goes through control(), which checks the kind
 * before it gives out a handle. Filling the list is spread over several calls: appendListItem
 * stores an entry and stops drawing, and pumpEvents starts it again through resumeListRedraw once
 * enough time has passed. Positions and sizes are twips for the form and pixels for the system,
 * converted at dpi_.
 */
#include "win32/MainWindow.h"

#include "core/form/ProblemText.h"
#include "core/text/RuntimeError.h"
#include "win32/Clipboard.h"
#include "win32/RouteListBox.h"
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

Text windowText(HWND window)
{
    // The reported length leaves out the terminator and may be larger than the text really is, so
    // it only sizes the buffer; the count GetWindowTextW returns sets the final length.
    Text text(static_cast<std::size_t>(GetWindowTextLengthW(window)), u'\0');
    if (!text.empty()) {
        // The size passed includes the terminator, hence one more than the text's own length.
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

// Throws rather than hand a message meant for one kind of control to another: fieldText on a label
// ends here.
HWND MainWindow::control(Control control, ControlKind kind) const
{
    if (definitionOf(control).kind != kind) {
        throw RuntimeError(
            Text { definitionOf(control).name } + u" is not the kind of control asked for");
    }
    return controlHandle(control);
}

// The route list's entries, once list is known to be a list.
RouteListBox& MainWindow::routeList(Control list) const
{
    // Called for its check alone; the handle it returns is not needed.
    control(list, ControlKind::ListBox);
    return *routeList_;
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
    routeList(list).clear();
}

// The list box is told of new entries, and drawn again, at a pump now and
// then and when the procedure ends: per entry, both would cost far more
// than the entry.
void MainWindow::appendListItem(Control list, ListEntry entry)
{
    RouteListBox& routes = routeList(list);
    suspendListRedraw();
    routes.append(std::move(entry));
}

// Counts the stored entries, which can be ahead of the rows the list box knows of while drawing is
// suspended.
std::int32_t MainWindow::listCount(Control list)
{
    return static_cast<std::int32_t>(routeList(list).size());
}

void MainWindow::describeList(Control list, const Text& description)
{
    RouteListBox& routes = routeList(list);
    routes.setDescription(description);
    NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, routes.handle(), OBJID_CLIENT, CHILDID_SELF);
}

// An empty result means that no row is selected; row 0 is a valid selection.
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
    const RouteListBox& routes = routeList(list);
    // The sign is tested first, so the cast only ever sees an index of 0 or more.
    if (index < 0 || static_cast<std::size_t>(index) >= routes.size()) {
        throw RuntimeError(u"No list entry at that index");
    }
    return routes.entry(static_cast<std::size_t>(index));
}

void MainWindow::clearClipboard()
{
    emptyClipboard(window_);
}

void MainWindow::setClipboardText(const Text& text)
{
    putClipboardText(window_, text);
}

// In twips at the window's own dots per inch: with 1440 twips to the inch, 1920 pixels at 96 are
// 28800.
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
    // SetWindowPos takes both coordinates, so the present top is read and passed back unchanged.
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

// Messages are dispatched here while the calling procedure is still on the stack, so their
// handlers run in the middle of it.
void MainWindow::pumpEvents()
{
    // The interval grows with the list: up to 200000 entries it stays at 100 ms, and 500000
    // entries make it 250 ms.
    const ULONGLONG redrawInterval
        = std::max(listRedrawIntervalMs, routeList_->size() / entriesPerRedrawMs);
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
        // Converts in place, one code unit for one, so the length stays the same.
        CharUpperBuffW(wide(upper), static_cast<DWORD>(upper.size()));
    }
    return upper;
}

void MainWindow::showProblem(const Problem& problem)
{
    problemShown_ = true;
    const HWND hint = controlHandle(Control::HintLabel);
    // The label gets a wording short enough for its area, while the tip below gets the full one.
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
    // Goes back to the text the window's definition gives the label, and empties the tip.
    setWindowText(
        controlHandle(Control::HintLabel), Text { definitionOf(Control::HintLabel).startText });
    setHintTipText(Text {});
}

// Offers candidate wordings to shortenedToFit and measures each one as wrapped text in the hint's
// client area.
Text MainWindow::problemThatFits(const Problem& problem) const
{
    const HWND hint = controlHandle(Control::HintLabel);
    RECT room {};
    GetClientRect(hint, &room);
    HDC context = GetDC(hint);
    // A context from GetDC starts with the system's font, so the measurements would be wrong
    // without the window's own.
    const HGDIOBJ previousFont = SelectObject(context, font_);
    const Text shortened = shortenedToFit(problem, [&](const Text& candidate) {
        RECT needed { 0, 0, room.right, 0 };
        DrawTextW(context, wide(candidate), static_cast<int>(candidate.size()), &needed,
            DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
        // Wrapping normally adds height only, but a single word wider than the label widens the
        // rectangle, so both sides are compared.
        return needed.bottom <= room.bottom && needed.right <= room.right;
    });
    SelectObject(context, previousFont);
    ReleaseDC(hint, context);
    return shortened;
}

void MainWindow::suspendListRedraw()
{
    // The flag limits this to one message per batch, however many entries are appended.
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
    // Rows and scroll width are brought up to date while drawing is still off, so the list is
    // drawn once, in its final state.
    routeList_->showAll();
    routeList_->widenToLongestRow(font_, listRowMargin());
    HWND listBox = routeList_->handle();
    SendMessageW(listBox, WM_SETREDRAW, TRUE, 0);
    // Turning drawing on does not repaint what was missed, so the whole list box is invalidated;
    // the painting itself comes with a later WM_PAINT.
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
    // Rounds to the nearest pixel: at 96 dots per inch, 100 twips are 6.67 pixels and become 7.
    // Negative positions round the same way.
    return static_cast<int>(std::lround(twips * static_cast<float>(dpi_) / twipsPerInch));
}

} // namespace kelvaro
