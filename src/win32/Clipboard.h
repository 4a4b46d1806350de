#pragma once

#include "core/text/Text.h"

#include <windows.h>

namespace kelvaro {

// Replaces what the clipboard holds with text as Unicode plain text, in one
// change: emptied and set under one opening, waiting a little while another
// program holds it. Throws RuntimeError when it stays busy or refuses the
// text; what the clipboard held then stays.
void copyToClipboard(HWND owner, const Text& text);

} // namespace kelvaro
