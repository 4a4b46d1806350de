/*
 * Shows either the standing hint or a problem in one label, with a tooltip that carries the
 * problem's full wording. showProblem shortens the wording to what the label has room for, sets
 * label and tooltip, then raises the accessibility events. The tooltip's area is worked out from
 * the label's present position, so placeTip must run again after the label moves.
 */
#include "win32/HintLabel.h"

#include "core/form/WindowDefinition.h"
#include "win32/AccessibleAnnotations.h"
#include "win32/WideText.h"
#include "win32/WindowText.h"

namespace kelvaro {

// The tool is a rectangle of the window: a label takes no mouse messages of
// its own.
HintLabel::HintLabel(HWND label, AccessibleAnnotations& annotations)
    : label_(label)
    , window_(GetParent(label))
    , tip_(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
          WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
          CW_USEDEFAULT, window_, nullptr, nullptr, nullptr))
    , liveRegion_(annotations.makeAssertiveLiveRegion(label))
{
    TTTOOLINFOW added = tool();
    SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&added));
}

void HintLabel::showProblem(const Problem& problem)
{
    // Set before the text: the repaint asks the window for a colour, and the window reads this
    // flag to choose it.
    problemShown_ = true;
    setWindowText(label_, problemThatFits(problem));
    setTipText(wording(problem));
    // Told at once: the focus stays where it was, away from the hint.
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, label_, OBJID_CLIENT, CHILDID_SELF);
    if (liveRegion_) {
        NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, label_, OBJID_CLIENT, CHILDID_SELF);
    }
}

void HintLabel::clearProblem()
{
    problemShown_ = false;
    setWindowText(label_, Text { definitionOf(Control::HintLabel).startText });
    setTipText(Text {});
}

void HintLabel::placeTip(int maxWidth)
{
    TTTOOLINFOW placed = tool();
    SendMessageW(tip_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&placed));
    SendMessageW(tip_, TTM_SETMAXTIPWIDTH, 0, maxWidth);
}

TTTOOLINFOW HintLabel::tool() const
{
    TTTOOLINFOW tool {};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_SUBCLASS;
    // Window and id together name the tool, so later messages must carry the same pair to reach
    // the one that was added.
    tool.hwnd = window_;
    tool.uId = 1;
    GetWindowRect(label_, &tool.rect);
    // Two points: both corners of the rectangle go from screen to window coordinates.
    MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&tool.rect), 2);
    tool.lpszText = const_cast<wchar_t*>(L"");
    return tool;
}

void HintLabel::setTipText(const Text& text)
{
    TTTOOLINFOW changed = tool();
    changed.lpszText = const_cast<wchar_t*>(wide(text));
    SendMessageW(tip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&changed));
}

Text HintLabel::problemThatFits(const Problem& problem) const
{
    RECT room {};
    GetClientRect(label_, &room);
    HDC context = GetDC(label_);
    // A fresh context has the system's default font; measuring with that would give sizes the
    // label does not draw.
    const HGDIOBJ previousFont
        = SelectObject(context, reinterpret_cast<HGDIOBJ>(SendMessageW(label_, WM_GETFONT, 0, 0)));
    const Text shortened = shortenedToFit(problem, [&](const Text& candidate) {
        // DT_CALCRECT keeps the width and grows the height as lines wrap, but a single word wider
        // than the label widens the rectangle, so both sides are checked. With 40 pixels of
        // height, three lines of 16 need 48 and do not fit.
        RECT needed { 0, 0, room.right, 0 };
        DrawTextW(context, wide(candidate), static_cast<int>(candidate.size()), &needed,
            DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
        return needed.bottom <= room.bottom && needed.right <= room.right;
    });
    SelectObject(context, previousFont);
    ReleaseDC(label_, context);
    return shortened;
}

} // namespace kelvaro
