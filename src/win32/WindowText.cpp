/*
 * Copies text out of and into windows as UTF-16.
 */
#include "win32/WindowText.h"

#include "win32/SystemError.h"
#include "win32/WideText.h"

namespace kelvaro {

Text windowText(HWND window)
{
    Text text(static_cast<std::size_t>(GetWindowTextLengthW(window)), u'\0');
    if (!text.empty()) {
        // The size passed counts the terminating null, which lands on the string's own. The result
        // is cut to what was really copied, since the length asked for beforehand may be too
        // large.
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

} // namespace kelvaro
