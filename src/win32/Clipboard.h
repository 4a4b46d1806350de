#pragma once

#include "core/text/Text.h"

#include <windows.h>

namespace kelvaro {

// Both open the clipboard for owner, waiting a little while another program
// holds it, and throw RuntimeError when it stays busy or refuses the text.
void emptyClipboard(HWND owner);
// Replaces what the clipboard holds with text as Unicode plain text.
void putClipboardText(HWND owner, const Text& text);

} // namespace kelvaro
