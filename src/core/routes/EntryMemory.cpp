/*
 * Frees a vector's storage by a swap and trims the heap only after long lists.
 */
#include "core/routes/EntryMemory.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <malloc.h>
#endif

namespace kelvaro {

namespace {

constexpr std::size_t longList = 10000;

} // namespace

void releaseEntries(std::vector<ListEntry>& entries)
{
    const bool wasLong = entries.size() >= longList;
    // Unlike this swap, clear() would keep the capacity.
    std::vector<ListEntry>().swap(entries);
    if (wasLong) {
#ifdef _WIN32
        HeapCompact(GetProcessHeap(), 0);
#else
        malloc_trim(0);
#endif
    }
}

} // namespace kelvaro
