#include "core/form/MainForm.h"
#include "core/text/RuntimeError.h"

namespace kelvaro {

void MainForm::copySelectedRoute()
{
    try {
        const std::optional<std::int32_t> selected = runtime_.selectedListItem(Control::RouteList);
        if (!selected) {
            return;
        }
        // The route text as the entry was made, also when its prefix is short.
        const ListEntry entry = runtime_.listItem(Control::RouteList, *selected);
        runtime_.clearClipboard();
        runtime_.setClipboardText(Text(entry.routeText()));
    } catch (const RuntimeError& error) {
        showFailure({ {}, error.message() });
    }
}

} // namespace kelvaro
