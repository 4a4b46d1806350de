/*
 * Turns a block's bitmap of line ends into records of its whole lines. findBlockLines walks the
 * set bits in order and hands each line's bounds to lineAt, which classifies the bytes with
 * firstBytesOf, copies the leading columns and, when all of them are plain, tries to take the line
 * destination.
 */
#include "lookup/BlockLines.h"

#include "lookup/LineDestination.h"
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
            // Each chunk gives 16 bits; the second chunk's are shifted by 16, so byte 18 of the
            // input becomes bit 18.
            return static_cast<std::uint32_t>(_mm_movemask_epi8(matches)) << half;
        };
        first.lineEnds |= bitsOf(_mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('\r')),
            _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\n'))));
        // The comparisons are signed: bytes of 0x80 or more count as negative and fail the first
        // test, so they are not plain.
        first.plain |= bitsOf(_mm_or_si128(_mm_and_si128(_mm_cmpgt_epi8(chunk, _mm_set1_epi8(0x1F)),
                                               _mm_cmplt_epi8(chunk, _mm_set1_epi8(0x7F))),
            _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\t'))));
        first.commas |= bitsOf(_mm_cmpeq_epi8(chunk, _mm_set1_epi8(',')));
    }
#else
    first = firstBytesOf(bytes, 32);
#endif
    return first;
}

FirstBytes firstBytesOf(const char* bytes, std::size_t count)
{
    FirstBytes first;
    for (std::size_t at = 0; at < count; ++at) {
        const std::uint32_t bit = std::uint32_t { 1 } << at;
        const char byte = bytes[at];
        first.lineEnds |= byte == '\r' || byte == '\n' ? bit : 0;
        first.plain |= (byte >= ' ' && byte < 0x7F) || byte == '\t' ? bit : 0;
        first.commas |= byte == ',' ? bit : 0;
    }
    return first;
}

namespace {

BlockLine lineAt(const char* data, std::size_t start, std::size_t end, std::size_t next)
{
    BlockLine line;
    line.start = static_cast<std::uint32_t>(start);
    line.next = static_cast<std::uint32_t>(next);
    line.length = static_cast<std::uint8_t>(std::min(BlockLine::columns, end - start));
    // One bit for each column the line has: length 3 gives binary 111. An empty line gives 0 and
    // so counts as plain.
    const std::uint32_t wanted = (std::uint32_t { 1 } << line.length) - 1;
    // Looks at 32 bytes however short the line is, which is why bytes past the block's end must be
    // readable.
    const FirstBytes first = firstBytesOf(data + start);
    line.plain = (first.plain & wanted) == wanted;
    std::memcpy(line.first.data(), data + start, line.first.size());
    if (line.plain) {
        PlainColumns columns;
        columns.bytes = { line.first.data(), line.length };
        // Commas past the line's end or past column 20 must not count.
        columns.commas = first.commas & wanted;
        if (const auto destination = takeDestination(columns)) {
            line.destinationTaken = true;
            // An empty destination may view nothing at all.
            if (!destination->empty()) {
                // Kept as an offset, since a view into this record's own array would dangle once
                // the record is copied out.
                line.destinationStart
                    = static_cast<std::uint8_t>(destination->data() - line.first.data());
                line.destinationLength = static_cast<std::uint8_t>(destination->size());
            }
        }
    }
    return line;
}

} // namespace

void findBlockLines(std::string_view bytes, const std::vector<std::uint64_t>& lineEnds,
    std::vector<BlockLine>& lines)
{
    lines.clear();
    const char* const data = bytes.data();
    // Bytes before the first line end may finish a line begun in an earlier block, so they give no
    // record.
    bool afterFirstLineEnd = false;
    std::size_t start = 0;
    for (std::size_t word = 0; word < lineEnds.size(); ++word) {
        for (std::uint64_t ends = lineEnds[word]; ends != 0; ends &= ends - 1) {
            // Bit 3 of word 1 is offset 67.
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
                // With a carriage return at 2 and a line feed at 3 the next line starts at 4; the
                // line feed's own bit then lies before start and is skipped.
                next += data[next] == '\n' ? 1 : 0;
            }
            if (afterFirstLineEnd) {
                lines.push_back(lineAt(data, start, end, next));
            }
            afterFirstLineEnd = true;
            start = next;
        }
    }
}

} // namespace kelvaro
