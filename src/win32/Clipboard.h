#pragma once

#include "core/form/FormsRuntime.h"
#include "core/text/Text.h"

#include <windows.h>

namespace kelvaro {

// The system's clipboard, which the window owns while it holds a copy.
class SystemClipboard final : public Clipboard {
public:
    explicit SystemClipboard(HWND owner);

    // Replaces what the clipboard holds with text as Unicode plain text, in
    // one change: emptied and set under one opening, waiting a little while
    // another program holds it. Throws RuntimeError when it stays busy or
    // refuses the text; what the clipboard held then stays.
    void copyToClipboard(const Text& text) override;

private:
    HWND owner_;
};

} // namespace kelvaro
