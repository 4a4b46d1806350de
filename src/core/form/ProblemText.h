#pragma once

#include "core/text/Text.h"

#include <functional>

namespace kelvaro {

// What spoiled a procedure, as the window tells it: a file that could not be
// read, by its path and the operating system's reason, or any other failure,
// by its reason alone.
struct Problem {
    Text path;
    Text reason;
};

// Memory ran out before every route was listed; the routes listed stay.
Problem notEnoughMemory(long long listed);
Problem notEnoughMemoryToCopy();

// "Cannot read <path>: <reason>", or the reason alone.
Text wording(const Problem& problem);

// The wording, shortened until fits says it fits: folders are left out of
// the middle of the path, "…" standing for them, while the path's first
// part, the folder nearest the file, the file name and the reason stay. A
// problem without a path, or one that fits, is worded whole; one that cannot
// be made to fit comes back as short as it can be made.
Text shortenedToFit(const Problem& problem, const std::function<bool(const Text&)>& fits);

} // namespace kelvaro
