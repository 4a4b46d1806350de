#include "win32/RowTip.h"

#include "core/form/WindowDefinition.h"
#include "win32/WideText.h"

#include <commctrl.h>

#include <algorithm>

namespace kelvaro {

namespace {

constexpr UINT_PTR toolId = 1;
constexpr UINT tipFormat = DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS;
// A tooltip holds no more characters than this, "…" included (Wine's keeps
// no more of a longer text).
constexpr std::size_t longestTip = INFOTIPSIZE - 1;

TTTOOLINFOW toolOf(HWND listBox)
{
    TTTOOLINFOW tool {};
    tool.cbSize = sizeof tool;
    tool.hwnd = listBox;
    tool.uId = toolId;
    GetClientRect(listBox, &tool.rect);
    tool.lpszText = const_cast<wchar_t*>(L"");
    return tool;
}

int listWidth(HWND listBox)
{
    RECT client {};
    GetClientRect(listBox, &client);
    return client.right;
}

// A cut never parts the two halves of a surrogate pair.
std::size_t cutBefore(const Text& text, std::size_t length)
{
    return length > 0 && length < text.size() && text[length - 1] >= 0xD800
            && text[length - 1] <= 0xDBFF
        ? length - 1
        : length;
}

} // namespace

RowTip::RowTip(HWND listBox)
    : listBox_(listBox)
    , tip_(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
          WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
          CW_USEDEFAULT, GetParent(listBox), nullptr, nullptr, nullptr))
{
    TTTOOLINFOW tool = toolOf(listBox_);
    SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void RowTip::relay(UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG relayed { listBox_, message, wParam, lParam, 0, {} };
    SendMessageW(tip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
}

// The list may have changed its size since the last row: the tool covers
// it again, and the text wraps at its width.
void RowTip::tell(const Text& text)
{
    SendMessageW(tip_, TTM_POP, 0, 0);
    SendMessageW(tip_, TTM_SETMAXTIPWIDTH, 0, listWidth(listBox_));
    TTTOOLINFOW tool = toolOf(listBox_);
    SendMessageW(tip_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
    const Text shown = text.empty() ? text : cutToFit(text);
    tool.lpszText = const_cast<wchar_t*>(wide(shown));
    SendMessageW(tip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

// The text, or the longest start of it that, with "…" after it, is short
// enough for a tooltip and wraps into one no taller than the screen's work
// area.
Text RowTip::cutToFit(const Text& text) const
{
    MONITORINFO monitor { sizeof monitor, {}, {}, 0 };
    GetMonitorInfoW(MonitorFromWindow(listBox_, MONITOR_DEFAULTTONEAREST), &monitor);
    const LONG room = monitor.rcWork.bottom - monitor.rcWork.top;
    HDC context = GetDC(tip_);
    const HGDIOBJ previousFont
        = SelectObject(context, reinterpret_cast<HGDIOBJ>(SendMessageW(tip_, WM_GETFONT, 0, 0)));
    const auto fits = [&](const Text& candidate) {
        RECT needed { 0, 0, listWidth(listBox_), 0 };
        DrawTextW(context, wide(candidate), static_cast<int>(candidate.size()), &needed, tipFormat);
        SendMessageW(tip_, TTM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&needed));
        return needed.bottom - needed.top <= room;
    };
    const auto cut = [&](std::size_t length) {
        return text.substr(0, cutBefore(text, length)) + Text(entryCut);
    };
    Text fitting = text;
    if (text.size() > longestTip || !fits(text)) {
        std::size_t shortest = 0;
        std::size_t longest = std::min(text.size(), longestTip - entryCut.size());
        while (shortest < longest) {
            const std::size_t middle = shortest + (longest - shortest + 1) / 2;
            if (fits(cut(middle))) {
                shortest = middle;
            } else {
                longest = middle - 1;
            }
        }
        fitting = cut(shortest);
    }
    SelectObject(context, previousFont);
    ReleaseDC(tip_, context);
    return fitting;
}

} // namespace kelvaro
