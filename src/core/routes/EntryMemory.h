#pragma once

#include "core/routes/ListEntry.h"

#include <vector>

namespace kelvaro {

// Empties a list's entries and, after a long list, hands their memory back to
// the system: the allocator would otherwise keep it for the next entries.
void releaseEntries(std::vector<ListEntry>& entries);

} // namespace kelvaro
