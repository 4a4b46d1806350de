#include "core/form/MainForm.h"
#include "core/text/RuntimeError.h"

#include <new>

namespace kelvaro {

void MainForm::copySelectedRoute()
{
    try {
        const std::optional<ListEntry> selected = runtime_.routeList.selectedRoute();
        if (!selected) {
            return;
        }
        // The route text as the entry was made, also when its prefix is short.
        runtime_.clipboard.copyToClipboard(Text(selected->routeText()));
    } catch (const RuntimeError& error) {
        showFailure({ {}, error.message() });
    } catch (const std::bad_alloc&) {
        // A route of hundreds of megabytes may find no room for its copy.
        showFailure(notEnoughMemoryToCopy());
    }
}

} // namespace kelvaro
