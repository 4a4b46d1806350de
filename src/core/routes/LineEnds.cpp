/*
 * Finds line ends in single bytes and in 16-bit units. The byte search narrows its steps from 64
 * to 16 to one as the end nears, so no load reads past it; without SSE2 the last loop does all the
 * work. The 16-bit search tests one unit at a time.
 */
#include "core/routes/LineEnds.h"

#include "core/text/Sse2.h"

#include <bit>
#include <cstdint>

namespace kelvaro {

// Lines are a few dozen bytes to a few hundred: 64 bytes are looked at a
// step, with one decision for them.
const char* findLineEnd(const char* from, const char* end)
{
#ifdef KELVARO_SSE2
    const __m128i carriageReturn = _mm_set1_epi8('\r');
    const __m128i lineFeed = _mm_set1_epi8('\n');
    const auto lineEndsIn = [&](const char* bytes) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
        return _mm_or_si128(_mm_cmpeq_epi8(chunk, carriageReturn), _mm_cmpeq_epi8(chunk, lineFeed));
    };
    const auto bitsOf = [](__m128i ends) {
        return std::uint64_t { static_cast<unsigned>(_mm_movemask_epi8(ends)) };
    };
    for (; end - from >= 64; from += 64) {
        // Near the end this address lies past the bytes, but a prefetch is only a hint and does
        // not fault.
        _mm_prefetch(from + readAhead, _MM_HINT_T0);
        const __m128i a = lineEndsIn(from);
        const __m128i b = lineEndsIn(from + 16);
        const __m128i c = lineEndsIn(from + 32);
        const __m128i d = lineEndsIn(from + 48);
        if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d))) != 0) {
            // Bit i stands for byte i: a line feed at offset 37 is bit 5 of c, shifted to bit 37,
            // and the lowest set bit is the first line end.
            const std::uint64_t ends
                = bitsOf(a) | (bitsOf(b) << 16) | (bitsOf(c) << 32) | (bitsOf(d) << 48);
            return from + std::countr_zero(ends);
        }
    }
    for (; end - from >= 16; from += 16) {
        const auto ends = static_cast<unsigned>(_mm_movemask_epi8(lineEndsIn(from)));
        if (ends != 0) {
            return from + std::countr_zero(ends);
        }
    }
#endif
    while (from < end && !isLineEnd(*from)) {
        ++from;
    }
    return from;
}

bool isUtf16LineEnd(std::string_view bytes, std::size_t at, bool bigEndian)
{
    const char low = bytes[at + (bigEndian ? 1 : 0)];
    const char high = bytes[at + (bigEndian ? 0 : 1)];
    // Both bytes count: U+010A has the low byte of a line feed but is none.
    return high == 0 && isLineEnd(low);
}

std::size_t findUtf16LineEnd(
    std::string_view bytes, std::size_t from, std::size_t to, bool bigEndian)
{
    std::size_t at = from;
    // With five bytes left, units at 0 and 2 are tested and the search stops at 4.
    while (at + 2 <= to && !isUtf16LineEnd(bytes, at, bigEndian)) {
        at += 2;
    }
    return at;
}

} // namespace kelvaro
