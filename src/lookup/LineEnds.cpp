#include "lookup/LineEnds.h"

#include <bit>

namespace kelvaro {

std::size_t findLineEnds(std::string_view bytes, std::vector<std::uint32_t>& lineEnds)
{
    const char* const data = bytes.data();
    std::size_t count = 0;
    // Room for the line ends of 64 more bytes, so a word of them is written without asking.
    const auto makeRoom = [&] {
        if (lineEnds.size() < count + 64) {
            lineEnds.resize(2 * lineEnds.size() + 64);
        }
    };
    std::size_t at = 0;
#ifdef KELVARO_SSE2
    const __m128i carriageReturn = _mm_set1_epi8('\r');
    const __m128i lineFeed = _mm_set1_epi8('\n');
    const auto endsIn = [&](std::size_t from) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + from));
        const __m128i ends
            = _mm_or_si128(_mm_cmpeq_epi8(chunk, carriageReturn), _mm_cmpeq_epi8(chunk, lineFeed));
        return std::uint64_t { static_cast<unsigned>(_mm_movemask_epi8(ends)) };
    };
    for (; at + 64 <= bytes.size(); at += 64) {
        std::uint64_t ends = endsIn(at) | (endsIn(at + 16) << 16) | (endsIn(at + 32) << 32)
            | (endsIn(at + 48) << 48);
        makeRoom();
        std::uint32_t* const out = lineEnds.data() + count;
        const auto base = static_cast<std::uint32_t>(at);
        // Most words hold at most two line ends: four are written without a
        // branch on how many, those past the last one are overwritten later.
        for (int i = 0; i < 4; ++i) {
            out[i] = base + static_cast<std::uint32_t>(std::countr_zero(ends));
            count += ends != 0 ? 1 : 0;
            ends &= ends - 1;
        }
        while (ends != 0) {
            lineEnds[count++] = base + static_cast<std::uint32_t>(std::countr_zero(ends));
            ends &= ends - 1;
        }
    }
#endif
    for (; at < bytes.size(); ++at) {
        if (data[at] == '\r' || data[at] == '\n') {
            makeRoom();
            lineEnds[count++] = static_cast<std::uint32_t>(at);
        }
    }
    return count;
}

} // namespace kelvaro
