#pragma once

#include <cstddef>

namespace kelvaro::testing {

// While one lives, every allocation through operator new of more than most
// bytes fails with std::bad_alloc: memory runs out wherever the code under
// test asks for that much. A program that uses it links AllocationLimit.cpp,
// which replaces the global operator new and delete.
class AllocationLimit {
public:
    explicit AllocationLimit(std::size_t most);
    ~AllocationLimit();
    AllocationLimit(const AllocationLimit&) = delete;
    AllocationLimit& operator=(const AllocationLimit&) = delete;
};

} // namespace kelvaro::testing
