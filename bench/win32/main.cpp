// kelvaro-win32-bench DIR ORIGIN DESTINATION: runs one query in the real
// Windows window over DIR's routes.txt and prints the entries listed and the
// seconds the query took, pumps and list drawing included.
#include "ui/win32/MainWindow.h"
#include "ui/win32/WideText.h"

#include <windows.h>

#include <chrono>
#include <cstdio>

int wmain(int argumentCount, wchar_t** arguments)
{
    if (argumentCount != 4) {
        std::fputs("usage: kelvaro-win32-bench DIR ORIGIN DESTINATION\n", stderr);
        return 2;
    }
    using kelvaro::Control;
    kelvaro::MainWindow window(GetModuleHandleW(nullptr), reinterpret_cast<const char16_t*>(arguments[1]));
    window.open(SW_SHOWNORMAL);
    SetWindowTextW(window.controlHandle(Control::Text3), arguments[2]);
    SetWindowTextW(window.controlHandle(Control::Text4), arguments[3]);
    HWND button = window.controlHandle(Control::Command1);
    PostMessageW(button, BM_CLICK, 0, 0);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        const bool isTheClick = message.hwnd == button && message.message == BM_CLICK;
        const auto start = std::chrono::steady_clock::now();
        window.processMessage(message);
        if (isTheClick) {
            const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
            const auto count = SendMessageW(window.controlHandle(Control::List1), LB_GETCOUNT, 0, 0);
            std::printf("%lld entries in %.3f s\n", static_cast<long long>(count), taken.count());
            return 0;
        }
    }
    return 1;
}
