/*
 * Builds a bitmap of carriage returns and line feeds, taking 64 bytes at a time with SSE2 where it
 * is available and the remaining bytes one by one.
 */
#include "lookup/LineEnds.h"

namespace kelvaro {

void findLineEnds(std::string_view bytes, std::vector<std::uint64_t>& lineEnds)
{
    const char* const data = bytes.data();
    // Rounded up, so 65 bytes give two words. The zeros matter, as the loop over single bytes only
    // adds bits.
    lineEnds.assign((bytes.size() + 63) / 64, 0);
    std::size_t at = 0;
#ifdef KELVARO_SSE2
    const __m128i carriageReturn = _mm_set1_epi8('\r');
    const __m128i lineFeed = _mm_set1_epi8('\n');
    const auto endsIn = [&](std::size_t from) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + from));
        const __m128i ends
            = _mm_or_si128(_mm_cmpeq_epi8(chunk, carriageReturn), _mm_cmpeq_epi8(chunk, lineFeed));
        // Widened to 64 bits here so that the shifts by 32 and 48 below keep their bits.
        return std::uint64_t { static_cast<unsigned>(_mm_movemask_epi8(ends)) };
    };
    for (; at + 64 <= bytes.size(); at += 64) {
        lineEnds[at / 64] = endsIn(at) | (endsIn(at + 16) << 16) | (endsIn(at + 32) << 32)
            | (endsIn(at + 48) << 48);
    }
#endif
    for (; at < bytes.size(); ++at) {
        if (data[at] == '\r' || data[at] == '\n') {
            lineEnds[at / 64] |= std::uint64_t { 1 } << (at % 64);
        }
    }
}

} // namespace kelvaro
