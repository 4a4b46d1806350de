#pragma once

#include <bit>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define KELVARO_SSE2 1
#endif

namespace kelvaro {

// The first carriage return or line feed in [from, end), or end; ascii tells
// whether every byte before it is below 0x80. One pass over the bytes finds
// both, since both are wanted for every line that is read.
inline const char* findLineEnd(const char* from, const char* end, bool& ascii)
{
    unsigned highBits = 0;
#ifdef KELVARO_SSE2
    const __m128i carriageReturn = _mm_set1_epi8('\r');
    const __m128i lineFeed = _mm_set1_epi8('\n');
    // Lines are mostly longer than 32 bytes: pass over those first without looking closer.
    while (end - from >= 32) {
        const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 16));
        const __m128i hits = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(first, carriageReturn), _mm_cmpeq_epi8(first, lineFeed)),
            _mm_or_si128(_mm_cmpeq_epi8(second, carriageReturn), _mm_cmpeq_epi8(second, lineFeed)));
        if (_mm_movemask_epi8(hits) != 0) {
            break;
        }
        highBits |= static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(first, second)));
        from += 32;
    }
    while (end - from >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        const __m128i hits
            = _mm_or_si128(_mm_cmpeq_epi8(bytes, carriageReturn), _mm_cmpeq_epi8(bytes, lineFeed));
        const auto lineEnds = static_cast<unsigned>(_mm_movemask_epi8(hits));
        const auto high = static_cast<unsigned>(_mm_movemask_epi8(bytes));
        if (lineEnds != 0) {
            const int offset = std::countr_zero(lineEnds);
            ascii = (highBits | (high & ((1u << offset) - 1))) == 0;
            return from + offset;
        }
        highBits |= high;
        from += 16;
    }
#endif
    while (from < end && *from != '\r' && *from != '\n') {
        highBits |= static_cast<unsigned char>(*from) >> 7;
        ++from;
    }
    ascii = highBits == 0;
    return from;
}

} // namespace kelvaro
