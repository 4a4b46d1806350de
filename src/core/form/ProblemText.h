#pragma once

#include "core/text/Text.h"

#include <functional>

namespace kelvaro {

// A problem that names a path ("Cannot read <path>: <reason>"), shortened
// until fits says it fits: folders are left out of the middle of the path,
// "…" standing for them, while the path's first part, the folder nearest the
// file, the file name and the reason stay. Any other problem, or one that
// fits, comes back as it is; one that cannot be made to fit comes back as
// short as it can be made.
Text shortenedToFit(const Text& problem, const std::function<bool(const Text&)>& fits);

} // namespace kelvaro
