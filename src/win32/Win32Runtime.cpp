#include "win32/Win32Runtime.h"

#include "core/routes/RouteFilePath.h"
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

Text Win32Runtime::codeText(Airport airport)
{
    return windowText(window_.controlHandle(codeField(airport)));
}

void Win32Runtime::setCodeText(Airport airport, const Text& text)
{
    setWindowText(window_.controlHandle(codeField(airport)), text);
}

void Win32Runtime::setRouteHeader(const Text& text)
{
    setWindowText(window_.controlHandle(Control::RouteHeader), text);
}

void Win32Runtime::clearRoutes()
{
    window_.routeList().clear();
}

// The list box is told of new entries, and drawn again, at a pump now and
// then and when the procedure ends: per entry, both would cost far more
// than the entry.
void Win32Runtime::appendRoute(ListEntry entry)
{
    window_.routeList().append(std::move(entry));
}

int Win32Runtime::routeCount()
{
    return static_cast<int>(window_.routeList().size());
}

// The outcome is told at once too: the focus is seldom on the list when a
// query ends.
void Win32Runtime::describeRoutes(const Text& description)
{
    window_.routeList().describe(description);
    announcer_.announce(window_.handle(), description);
}

std::optional<int> Win32Runtime::selectedRoute()
{
    const std::optional<std::size_t> selected = window_.routeList().selected();
    if (!selected) {
        return std::nullopt;
    }
    return static_cast<int>(*selected);
}

ListEntry Win32Runtime::route(int index)
{
    const RouteListBox& routes = window_.routeList();
    if (index < 0 || static_cast<std::size_t>(index) >= routes.size()) {
        throw RuntimeError(u"No list entry at that index");
    }
    return routes.entry(static_cast<std::size_t>(index));
}

void Win32Runtime::copyToClipboard(const Text& text)
{
    kelvaro::copyToClipboard(window_.handle(), text);
}

TwipSize Win32Runtime::screenSize()
{
    return { toTwips(GetSystemMetricsForDpi(SM_CXSCREEN, window_.dpi())),
        toTwips(GetSystemMetricsForDpi(SM_CYSCREEN, window_.dpi())) };
}

TwipRect Win32Runtime::workArea()
{
    RECT area {};
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0)) {
        throw systemError(u"Cannot read the work area");
    }
    return { toTwips(area.left), toTwips(area.top), toTwips(area.right - area.left),
        toTwips(area.bottom - area.top) };
}

TwipSize Win32Runtime::windowSize()
{
    const RECT outer = outerRectangle();
    return { toTwips(outer.right - outer.left), toTwips(outer.bottom - outer.top) };
}

void Win32Runtime::moveWindow(float left, float top)
{
    if (!SetWindowPos(window_.handle(), nullptr, twipsToPixels(left, window_.dpi()),
            twipsToPixels(top, window_.dpi()), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE)) {
        throw systemError(u"Cannot move the window");
    }
}

std::filesystem::path Win32Runtime::routeFilePath()
{
    // Text is UTF-16, as Windows names files: copied unit for unit.
    return routeFileIn(std::wstring(programDirectory_.begin(), programDirectory_.end()));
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
