#include "lookup/BlockLines.h"

#include "lookup/LineEnds.h"

#include <bit>
#include <cstring>

namespace kelvaro {

FirstBytes firstBytesOf(const char* bytes)
{
    FirstBytes first;
#ifdef KELVARO_SSE2
    for (const unsigned half : { 0u, 16u }) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + half));
        const auto bitsOf = [&](__m128i matches) {
            return static_cast<std::uint32_t>(_mm_movemask_epi8(matches)) << half;
        };
        first.lineEnds |= bitsOf(_mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('\r')),
            _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\n'))));
        first.plain |= bitsOf(_mm_or_si128(_mm_and_si128(_mm_cmpgt_epi8(chunk, _mm_set1_epi8(0x1F)),
                                               _mm_cmplt_epi8(chunk, _mm_set1_epi8(0x7F))),
            _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\t'))));
        first.commas |= bitsOf(_mm_cmpeq_epi8(chunk, _mm_set1_epi8(',')));
    }
#else
    for (unsigned at = 0; at < 32; ++at) {
        const std::uint32_t bit = std::uint32_t { 1 } << at;
        const char byte = bytes[at];
        first.lineEnds |= byte == '\r' || byte == '\n' ? bit : 0;
        first.plain |= (byte >= ' ' && byte < 0x7F) || byte == '\t' ? bit : 0;
        first.commas |= bytes[at] == ',' ? bit : 0;
    }
#endif
    return first;
}

void findBlockLines(std::string_view bytes, const std::vector<std::uint64_t>& lineEnds,
    std::vector<BlockLine>& lines)
{
    lines.clear();
    const char* const data = bytes.data();
    bool afterFirstLineEnd = false;
    std::size_t start = 0;
    for (std::size_t word = 0; word < lineEnds.size(); ++word) {
        for (std::uint64_t ends = lineEnds[word]; ends != 0; ends &= ends - 1) {
            const std::size_t end = 64 * word + static_cast<std::size_t>(std::countr_zero(ends));
            if (afterFirstLineEnd && end < start) {
                // The line feed of a carriage return and line feed.
                continue;
            }
            std::size_t next = end + 1;
            if (data[end] == '\r') {
                if (next == bytes.size()) {
                    return;
                }
                next += data[next] == '\n' ? 1 : 0;
            }
            if (afterFirstLineEnd) {
                const FirstBytes first = firstBytesOf(data + start);
                BlockLine& line = lines.emplace_back();
                line.start = static_cast<std::uint32_t>(start);
                line.end = static_cast<std::uint32_t>(end);
                line.next = static_cast<std::uint32_t>(next);
                line.plain = first.plain;
                line.commas = first.commas;
                std::memcpy(line.first.data(), data + start, line.first.size());
            }
            afterFirstLineEnd = true;
            start = next;
        }
    }
}

} // namespace kelvaro
