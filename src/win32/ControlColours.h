#pragma once

#include "core/form/Control.h"

#include <windows.h>

namespace kelvaro {

// The colours the window draws its controls in: the window table's, or the
// system's own while high-contrast mode is on, for every control alike.
class ControlColours {
public:
    explicit ControlColours(bool highContrast);
    ~ControlColours();
    ControlColours(const ControlColours&) = delete;
    ControlColours& operator=(const ControlColours&) = delete;

    // Whether the system's high-contrast mode is on now.
    static bool systemHighContrast();
    // True when that changed the colours.
    bool setHighContrast(bool highContrast);

    COLORREF text(Control control) const;
    COLORREF problemText() const;
    COLORREF background(Control control) const;
    HBRUSH backgroundBrush(Control control) const;

private:
    bool highContrast_;
    HBRUSH listBrush_;
};

} // namespace kelvaro
