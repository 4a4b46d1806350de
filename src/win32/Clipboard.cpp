#include "win32/Clipboard.h"

#include "win32/SystemError.h"

#include <cstring>

namespace kelvaro {

namespace {

constexpr int openAttempts = 10;
constexpr DWORD pauseBetweenAttemptsMs = 20;

// Open for the length of one change; closed again however the change ends.
class OpenClipboardScope {
public:
    explicit OpenClipboardScope(HWND owner)
    {
        for (int attempt = 1; !OpenClipboard(owner); ++attempt) {
            if (attempt == openAttempts) {
                throw systemError(u"Cannot open the clipboard");
            }
            Sleep(pauseBetweenAttemptsMs);
        }
    }
    ~OpenClipboardScope()
    {
        CloseClipboard();
    }
    OpenClipboardScope(const OpenClipboardScope&) = delete;
    OpenClipboardScope& operator=(const OpenClipboardScope&) = delete;
};

void empty()
{
    if (!EmptyClipboard()) {
        throw systemError(u"Cannot empty the clipboard");
    }
}

} // namespace

void emptyClipboard(HWND owner)
{
    OpenClipboardScope open(owner);
    empty();
}

void putClipboardText(HWND owner, const Text& text)
{
    const std::size_t bytes = (text.size() + 1) * sizeof(char16_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (memory == nullptr) {
        throw systemError(u"Cannot put the text on the clipboard");
    }
    std::memcpy(GlobalLock(memory), text.c_str(), bytes);
    GlobalUnlock(memory);
    try {
        OpenClipboardScope open(owner);
        empty();
        // Once the clipboard has taken the memory it is the system's to free.
        if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) {
            throw systemError(u"Cannot put the text on the clipboard");
        }
    } catch (...) {
        GlobalFree(memory);
        throw;
    }
}

} // namespace kelvaro
