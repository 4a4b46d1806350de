#pragma once

#include <cstdio>
#include <cstdlib>

namespace kelvaro::fuzz {

// A disagreement with the reference ends the run as a crash does, so that
// libFuzzer keeps the input that shows it.
inline void require(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "mismatch: %s\n", what);
        std::abort();
    }
}

} // namespace kelvaro::fuzz
