#include "win32/Win32Runtime.h"

#include "core/text/RuntimeError.h"
#include "core/text/UpperCase.h"
#include "win32/Clipboard.h"
#include "win32/HintLabel.h"
#include "win32/RouteListBox.h"
#include "win32/SystemError.h"
#include "win32/Twips.h"
#include "win32/WindowText.h"

namespace kelvaro {

Win32Runtime::Win32Runtime(HINSTANCE instance, Text programDirectory)
    : programDirectory_(std::move(programDirectory))
    , window_(instance)
{
}

void Win32Runtime::start(MainForm& form, int showCommand)
{
    window_.open(form, showCommand);
}

HWND Win32Runtime::control(Control control, ControlKind kind) const
{
    if (definitionOf(control).kind != kind) {
        throw RuntimeError(
            Text { definitionOf(control).name } + u" is not the kind of control asked for");
    }
    return window_.controlHandle(control);
}

RouteListBox& Win32Runtime::routeList(Control list) const
{
    control(list, ControlKind::ListBox);
    return window_.routeList();
}

Text Win32Runtime::fieldText(Control field)
{
    return windowText(control(field, ControlKind::TextField));
}

void Win32Runtime::setFieldText(Control field, const Text& text)
{
    setWindowText(control(field, ControlKind::TextField), text);
}

void Win32Runtime::setLabelCaption(Control label, const Text& text)
{
    setWindowText(control(label, ControlKind::Label), text);
}

void Win32Runtime::clearList(Control list)
{
    routeList(list).clear();
}

// The list box is told of new entries, and drawn again, at a pump now and
// then and when the procedure ends: per entry, both would cost far more
// than the entry.
void Win32Runtime::appendListItem(Control list, ListEntry entry)
{
    routeList(list).append(std::move(entry));
}

std::int32_t Win32Runtime::listCount(Control list)
{
    return static_cast<std::int32_t>(routeList(list).size());
}

void Win32Runtime::describeList(Control list, const Text& description)
{
    routeList(list).describe(description);
}

std::optional<std::int32_t> Win32Runtime::selectedListItem(Control list)
{
    const std::optional<std::size_t> selected = routeList(list).selected();
    if (!selected) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(*selected);
}

ListEntry Win32Runtime::listItem(Control list, std::int32_t index)
{
    const RouteListBox& routes = routeList(list);
    if (index < 0 || static_cast<std::size_t>(index) >= routes.size()) {
        throw RuntimeError(u"No list entry at that index");
    }
    return routes.entry(static_cast<std::size_t>(index));
}

void Win32Runtime::clearClipboard()
{
    emptyClipboard(window_.handle());
}

void Win32Runtime::setClipboardText(const Text& text)
{
    putClipboardText(window_.handle(), text);
}

float Win32Runtime::screenWidth()
{
    return toTwips(GetSystemMetricsForDpi(SM_CXSCREEN, window_.dpi()));
}

float Win32Runtime::screenHeight()
{
    return toTwips(GetSystemMetricsForDpi(SM_CYSCREEN, window_.dpi()));
}

float Win32Runtime::windowWidth()
{
    const RECT outer = outerRectangle();
    return toTwips(outer.right - outer.left);
}

float Win32Runtime::windowHeight()
{
    const RECT outer = outerRectangle();
    return toTwips(outer.bottom - outer.top);
}

void Win32Runtime::setWindowLeft(float left)
{
    moveWindow(twipsToPixels(left, window_.dpi()), outerRectangle().top);
}

void Win32Runtime::setWindowTop(float top)
{
    moveWindow(outerRectangle().left, twipsToPixels(top, window_.dpi()));
}

void Win32Runtime::moveWindow(int left, int top)
{
    if (!SetWindowPos(window_.handle(), nullptr, left, top, 0, 0,
            SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE)) {
        throw systemError(u"Cannot move the window");
    }
}

Text Win32Runtime::programDirectory()
{
    return programDirectory_;
}

void Win32Runtime::pumpEvents()
{
    window_.routeList().showPendingIfDue();
    window_.processPending();
}

void Win32Runtime::endProgram()
{
    window_.requestQuit();
}

Text Win32Runtime::upperCase(const Text& text)
{
    return kelvaro::upperCase(text);
}

void Win32Runtime::showProblem(const Problem& problem)
{
    window_.hint().showProblem(problem);
}

void Win32Runtime::clearProblem()
{
    window_.hint().showHint();
}

RECT Win32Runtime::outerRectangle() const
{
    RECT outer {};
    if (!GetWindowRect(window_.handle(), &outer)) {
        throw systemError(u"Cannot read the window's size");
    }
    return outer;
}

float Win32Runtime::toTwips(int pixels) const
{
    return pixelsToTwips(pixels, window_.dpi());
}

} // namespace kelvaro
