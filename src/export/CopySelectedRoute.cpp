#include "lookup/TextOperations.h"
#include "ui/Form1.h"
#include "ui/RuntimeError.h"

namespace kelvaro {

void Form1::List1_Click()
{
    try {
        // 1. Read once; the loop does not look at it again.
        const std::int32_t entryCount = runtime_.listCount(Control::List1);
        // 2.
        for (std::int32_t index = 0; index < entryCount; ++index) {
            if (runtime_.isListItemSelected(Control::List1, index) != -1) {
                continue;
            }
            const Text entryText = runtime_.listItemText(Control::List1, index);
            runtime_.clearClipboard();
            // Exactly ten characters go, whether or not the entry prefix was whole.
            const Text routeText { piece(
                entryText, 11, static_cast<std::ptrdiff_t>(entryText.size())) };
            runtime_.setClipboardText(routeText);
        }
    } catch (const RuntimeError& error) {
        showFailure(error);
    }
}

} // namespace kelvaro
