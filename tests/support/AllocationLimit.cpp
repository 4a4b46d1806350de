/*
 * Routes the replaced global operator new forms through one size check before malloc, and the
 * matching delete forms to free. An AllocationLimit object holds nothing itself: it sets the one
 * program-wide threshold and its destructor lifts it.
 */
#include "support/AllocationLimit.h"

#include <cstdlib>
#include <limits>
#include <new>

namespace {

// The largest size_t means no limit, since no request can exceed it.
std::size_t largestAllocation = std::numeric_limits<std::size_t>::max();

void* allocate(std::size_t size)
{
    // The limit itself is still allowed: with 1000, a request for 1000 bytes passes and one for
    // 1001 throws.
    if (size > largestAllocation) {
        throw std::bad_alloc();
    }
    // malloc(0) may return null, which would look like exhausted memory, so one byte is requested.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void* allocateOrNothing(std::size_t size) noexcept
{
    try {
        // The nothrow forms must return null on failure; an exception leaving a noexcept function
        // would end the program.
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

} // namespace

namespace kelvaro::testing {

AllocationLimit::AllocationLimit(std::size_t most)
{
    largestAllocation = most;
}

AllocationLimit::~AllocationLimit()
{
    // Lifts the limit altogether and does not restore an earlier one, so limits do not nest.
    largestAllocation = std::numeric_limits<std::size_t>::max();
}

} // namespace kelvaro::testing

// Every form that allocates or frees with malloc, so that each pair matches
// under the sanitizers too; the aligned forms stay the library's.
void* operator new(std::size_t size)
{
    return allocate(size);
}

void* operator new[](std::size_t size)
{
    return allocate(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return allocateOrNothing(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return allocateOrNothing(size);
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}
