#include "core/form/MainForm.h"
#include "core/text/RuntimeError.h"
#include "core/text/TextOperations.h"

namespace kelvaro {

void MainForm::copySelectedRoute()
{
    try {
        // Read once; the loop does not look at it again.
        const std::int32_t entryCount = runtime_.listCount(Control::RouteList);
        for (std::int32_t index = 0; index < entryCount; ++index) {
            if (runtime_.isListItemSelected(Control::RouteList, index) != -1) {
                continue;
            }
            const Text entryText = runtime_.listItemText(Control::RouteList, index);
            runtime_.clearClipboard();
            // Exactly ten characters go, whether or not the entry prefix was whole.
            const Text routeText { piece(
                entryText, 11, static_cast<std::ptrdiff_t>(entryText.size())) };
            runtime_.setClipboardText(routeText);
        }
    } catch (const RuntimeError& error) {
        showFailure(error.message());
    }
}

} // namespace kelvaro
