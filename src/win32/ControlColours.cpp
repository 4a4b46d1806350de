/*
 * Answers which text colour, background colour and brush a control is drawn with. A colour fixed
 * in the window definition wins unless high contrast is on; otherwise the system colour for that
 * kind of control is read afresh at each call, so a changed system scheme shows at the next
 * redraw. setHighContrast switches between the two and tells the caller whether a repaint is due.
 */
#include "win32/ControlColours.h"

#include "core/form/WindowDefinition.h"

namespace kelvaro {

namespace {

COLORREF toColorRef(std::uint32_t rgb)
{
    // 0x123456 splits into red 0x12, green 0x34 and blue 0x56, which COLORREF stores the other way
    // round as 0x563412.
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

bool takesInput(Control control)
{
    const ControlKind kind = definitionOf(control).kind;
    return kind == ControlKind::ListBox || kind == ControlKind::TextField;
}

int systemText(Control control)
{
    return takesInput(control) ? COLOR_WINDOWTEXT : COLOR_BTNTEXT;
}

int systemBackground(Control control)
{
    return takesInput(control) ? COLOR_WINDOW : COLOR_BTNFACE;
}

} // namespace

// The route list must have a background in the definition: the optional is read here without a
// test.
ControlColours::ControlColours(bool highContrast)
    : highContrast_(highContrast)
    , listBrush_(CreateSolidBrush(toColorRef(*definitionOf(Control::RouteList).background)))
{
}

ControlColours::~ControlColours()
{
    DeleteObject(listBrush_);
}

bool ControlColours::systemHighContrast()
{
    HIGHCONTRASTW setting { sizeof setting, 0, nullptr };
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof setting, &setting, 0)
        && (setting.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

bool ControlColours::setHighContrast(bool highContrast)
{
    const bool changed = highContrast != highContrast_;
    highContrast_ = highContrast;
    return changed;
}

COLORREF ControlColours::text(Control control) const
{
    const Colour& fixed = definitionOf(control).textColour;
    return highContrast_ || !fixed ? GetSysColor(systemText(control)) : toColorRef(*fixed);
}

COLORREF ControlColours::problemText() const
{
    return highContrast_ ? GetSysColor(systemText(Control::HintLabel)) : toColorRef(problemColour);
}

COLORREF ControlColours::background(Control control) const
{
    const Colour& fixed = definitionOf(control).background;
    return highContrast_ || !fixed ? GetSysColor(systemBackground(control)) : toColorRef(*fixed);
}

HBRUSH ControlColours::backgroundBrush(Control control) const
{
    // The caller must not delete the brush it gets: the list's goes in the destructor, the others
    // belong to the system.
    const bool fixed = !highContrast_ && definitionOf(control).background.has_value();
    // Only the list has a background of its own in the table.
    return fixed ? listBrush_ : GetSysColorBrush(systemBackground(control));
}

} // namespace kelvaro
