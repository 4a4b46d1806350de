#pragma once

#include "core/form/Control.h"

#include <windows.h>

namespace kelvaro {

// The colours the window draws its controls in: the window table's, or the
// system's own while high-contrast mode is on, for every control alike.
class ControlColours {
public:
    ControlColours();
    ~ControlColours();
    ControlColours(const ControlColours&) = delete;
    ControlColours& operator=(const ControlColours&) = delete;

    // Reads the high-contrast setting again; true when it changed.
    bool refresh();
    bool highContrast() const
    {
        return highContrast_;
    }

    COLORREF text(Control control) const;
    COLORREF problemText() const;
    COLORREF background(Control control) const;
    HBRUSH backgroundBrush(Control control) const;

private:
    bool highContrast_ = false;
    HBRUSH listBrush_;
};

} // namespace kelvaro
