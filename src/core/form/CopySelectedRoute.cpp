#include "core/form/MainForm.h"
#include "core/text/RuntimeError.h"

#include <new>

namespace kelvaro {

void MainForm::copySelectedRoute()
{
    try {
        const std::optional<int> selected = runtime_.routeList.selectedRoute();
        if (!selected) {
            return;
        }
        // The route text as the entry was made, also when its prefix is short.
        const ListEntry entry = runtime_.routeList.route(*selected);
        runtime_.clipboard.copyToClipboard(Text(entry.routeText()));
    } catch (const RuntimeError& error) {
        showFailure({ {}, error.message() });
    } catch (const std::bad_alloc&) {
        // A route of hundreds of megabytes may find no room for its copy.
        showFailure(notEnoughMemoryToCopy());
    }
}

} // namespace kelvaro
