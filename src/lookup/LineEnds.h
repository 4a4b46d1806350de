#pragma once

#include <bit>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

namespace kelvaro {

// The first carriage return or line feed in [from, end), or end.
inline const char* findLineEnd(const char* from, const char* end)
{
#if defined(__SSE2__) || defined(_M_X64)
    const __m128i carriageReturn = _mm_set1_epi8('\r');
    const __m128i lineFeed = _mm_set1_epi8('\n');
    while (end - from >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        const __m128i hits = _mm_or_si128(_mm_cmpeq_epi8(bytes, carriageReturn),
                                          _mm_cmpeq_epi8(bytes, lineFeed));
        const int mask = _mm_movemask_epi8(hits);
        if (mask != 0) {
            return from + std::countr_zero(static_cast<unsigned>(mask));
        }
        from += 16;
    }
#endif
    while (from < end && *from != '\r' && *from != '\n') {
        ++from;
    }
    return from;
}

}  // namespace kelvaro
