#pragma once

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define KELVARO_SSE2 1
#endif

#include <cstdint>
#include <string_view>
#include <vector>

#include <bit>

namespace kelvaro {

// The first carriage return or line feed in [from, end), or end.
inline const char* findLineEnd(const char* from, const char* end)
{
#ifdef KELVARO_SSE2
    const __m128i carriageReturn = _mm_set1_epi8('\r');
    const __m128i lineFeed = _mm_set1_epi8('\n');
    for (; end - from >= 16; from += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        const auto lineEnds = static_cast<unsigned>(_mm_movemask_epi8(
            _mm_or_si128(_mm_cmpeq_epi8(bytes, carriageReturn), _mm_cmpeq_epi8(bytes, lineFeed))));
        if (lineEnds != 0) {
            return from + std::countr_zero(lineEnds);
        }
    }
#endif
    while (from < end && *from != '\r' && *from != '\n') {
        ++from;
    }
    return from;
}

// Where the carriage returns and line feeds in bytes are: bit i of word w of
// lineEnds is set for one at offset 64 * w + i. Done for a whole block while
// its bytes are fresh in the cache, when its lines are to be read one by one.
void findLineEnds(std::string_view bytes, std::vector<std::uint64_t>& lineEnds);

} // namespace kelvaro
