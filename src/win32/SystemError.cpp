#include "win32/SystemError.h"

#include "win32/WideText.h"

#include <windows.h>

#include <string>

namespace kelvaro {

RuntimeError systemError(std::u16string_view what)
{
    const DWORD code = GetLastError();
    wchar_t* reason = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&reason), 0, nullptr);
    Text message { what };
    message += u": ";
    if (length > 0) {
        Text text = fromWide(reason, length);
        while (!text.empty()
            && (text.back() == u'\n' || text.back() == u'\r' || text.back() == u'.')) {
            text.pop_back();
        }
        message += text;
    } else {
        message += u"error ";
        for (const char digit : std::to_string(code)) {
            message += static_cast<char16_t>(digit);
        }
    }
    LocalFree(reason);
    return RuntimeError(std::move(message));
}

} // namespace kelvaro
