#pragma once

#include "core/text/Text.h"

#include <windows.h>

namespace kelvaro {

Text windowText(HWND window);
// Throws RuntimeError when the window refuses the text.
void setWindowText(HWND window, const Text& text);

} // namespace kelvaro
