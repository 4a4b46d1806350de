/*
 * Puts a text on the clipboard as one block of movable global memory. copyToClipboard fills the
 * block first, then opens the clipboard, empties it and hands the block over, so a failed
 * allocation leaves the clipboard untouched. On leaving, the scopes end in reverse: the clipboard
 * closes, then the block is freed unless its ownership has passed.
 */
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
        // The tenth failure throws without a pause, so a busy clipboard holds up the calling
        // thread for nine pauses, about 180 ms.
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

// Memory for the clipboard, freed here unless the clipboard took it.
class ClipboardMemory {
public:
    // One extra unit holds the terminating null that CF_UNICODETEXT needs: "abc" takes (3 + 1) * 2
    // = 8 bytes.
    explicit ClipboardMemory(const Text& text)
        : memory_(GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(char16_t)))
    {
        void* bytes = memory_ != nullptr ? GlobalLock(memory_) : nullptr;
        if (bytes == nullptr) {
            // Made before GlobalFree, which may change the thread's last-error code.
            const RuntimeError error = systemError(u"Cannot put the text on the clipboard");
            GlobalFree(memory_);
            throw error;
        }
        std::memcpy(bytes, text.c_str(), (text.size() + 1) * sizeof(char16_t));
        GlobalUnlock(memory_);
    }
    ~ClipboardMemory()
    {
        if (memory_ != nullptr) {
            GlobalFree(memory_);
        }
    }
    ClipboardMemory(const ClipboardMemory&) = delete;
    ClipboardMemory& operator=(const ClipboardMemory&) = delete;

    // Once the clipboard has taken the memory it is the system's to free.
    void giveTo(UINT format)
    {
        // A refused block is still ours: memory_ keeps the handle and the destructor frees it.
        if (SetClipboardData(format, memory_) == nullptr) {
            throw systemError(u"Cannot put the text on the clipboard");
        }
        memory_ = nullptr;
    }

private:
    HGLOBAL memory_;
};

} // namespace

SystemClipboard::SystemClipboard(HWND owner)
    : owner_(owner)
{
}

void SystemClipboard::copyToClipboard(const Text& text)
{
    ClipboardMemory memory(text);
    OpenClipboardScope open(owner_);
    if (!EmptyClipboard()) {
        throw systemError(u"Cannot empty the clipboard");
    }
    memory.giveTo(CF_UNICODETEXT);
}

} // namespace kelvaro
