#pragma once

#include "core/routes/PatternScan.h"

#include <cstdint>

namespace kelvaro {

// The places of the 64-place step at step, each checked on its own: what
// every pattern scan must find there.
inline std::uint64_t placesOneByOne(const char* step, const ScanPattern& pattern)
{
    std::uint64_t places = 0;
    for (std::size_t i = 0; i < 64; ++i) {
        const char* const place = step + i;
        bool framed = true;
        for (std::size_t byte = 0; byte < 3; ++byte) {
            framed = framed && place[pattern.offsets[byte]] == pattern.bytes[byte];
        }
        if (framed) {
            places |= std::uint64_t { 1 } << i;
        }
    }
    return places;
}

} // namespace kelvaro
