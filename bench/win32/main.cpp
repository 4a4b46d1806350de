// kelvaro-win32-bench DIR ORIGIN DESTINATION: runs one query in the real
// Windows window over DIR's routes.txt and prints the entries listed and the
// seconds the query took, pumps and list drawing included.
// kelvaro-win32-bench --pump: what a pump costs when nothing is pending,
// beside what one look at the message queue costs.
#include "core/form/MainForm.h"
#include "win32/Win32Runtime.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string_view>

namespace {

using kelvaro::Control;
using Clock = std::chrono::steady_clock;

template <typename Step> double microsecondsPerCall(int calls, Step step)
{
    const auto start = Clock::now();
    for (int call = 0; call < calls; ++call) {
        step();
    }
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / calls;
}

int measurePump(kelvaro::Win32Runtime& runtime)
{
    MSG message;
    std::printf("pumpEvents with nothing pending: %.3f us per call\n",
        microsecondsPerCall(1000000, [&] { runtime.pumpEvents(); }));
    std::printf("PeekMessage with nothing pending: %.3f us per call\n",
        microsecondsPerCall(10000, [&] { PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE); }));
    return 0;
}

int measureQuery(kelvaro::MainWindow& window, const wchar_t* origin, const wchar_t* destination)
{
    SetWindowTextW(window.controlHandle(Control::OriginField), origin);
    SetWindowTextW(window.controlHandle(Control::DestinationField), destination);
    HWND button = window.controlHandle(Control::GetRouteButton);
    PostMessageW(button, BM_CLICK, 0, 0);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        const bool isTheClick = message.hwnd == button && message.message == BM_CLICK;
        const auto start = Clock::now();
        window.processMessage(message);
        if (isTheClick) {
            const std::chrono::duration<double> taken = Clock::now() - start;
            const auto count
                = SendMessageW(window.controlHandle(Control::RouteList), LB_GETCOUNT, 0, 0);
            std::printf("%lld entries in %.3f s\n", static_cast<long long>(count), taken.count());
            return 0;
        }
    }
    return 1;
}

} // namespace

int wmain(int argumentCount, wchar_t** arguments)
{
    const bool pump = argumentCount == 2 && std::wstring_view(arguments[1]) == L"--pump";
    if (!pump && argumentCount != 4) {
        std::fputs("usage: kelvaro-win32-bench DIR ORIGIN DESTINATION | --pump\n", stderr);
        return 2;
    }
    kelvaro::Win32Runtime runtime(
        GetModuleHandleW(nullptr), pump ? u"" : reinterpret_cast<const char16_t*>(arguments[1]));
    kelvaro::MainForm form(runtime.services());
    runtime.start(form, SW_SHOWNORMAL);
    return pump ? measurePump(runtime) : measureQuery(runtime.window(), arguments[2], arguments[3]);
}
