#pragma once

#include "core/text/Text.h"

#include <windows.h>

namespace kelvaro {

// The tooltip of a list row wider than the list: the row's whole entry,
// wrapped at the list's width and cut, with "…", to what fits on the screen.
class RowTip {
public:
    explicit RowTip(HWND listBox);

    // A mouse message to the list, which the tooltip needs to see to show
    // and hide itself.
    void relay(UINT message, WPARAM wParam, LPARAM lParam);
    // The tooltip tells text from now on; nothing while text is empty.
    void tell(const Text& text);

private:
    Text cutToFit(const Text& text) const;

    HWND listBox_;
    HWND tip_;
};

} // namespace kelvaro
