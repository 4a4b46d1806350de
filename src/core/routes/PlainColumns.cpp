/*
 * Sorts the first bytes of a line into two bit masks, one for plain characters and one for commas,
 * and gives the columns back only when all those asked for are plain. The result views the line's
 * own bytes, so it is valid no longer than they are.
 */
#include "core/routes/PlainColumns.h"

#include "core/text/Sse2.h"

#include <algorithm>

namespace kelvaro {

namespace {

struct ByteClasses {
    std::uint32_t plain = 0;
    std::uint32_t commas = 0;
};

// Bytes of 0x80 and more fail whether char is signed (they are negative) or unsigned (they are
// above 0x7F).
bool isPlain(char byte)
{
    return (byte >= ' ' && byte < 0x7F) || byte == '\t';
}

// Bit i stands for bytes[i], so count may be at most 32.
ByteClasses classesOf(const char* bytes, std::size_t count)
{
    ByteClasses classes;
    for (std::size_t i = 0; i < count; ++i) {
        classes.plain |= std::uint32_t { isPlain(bytes[i]) } << i;
        classes.commas |= std::uint32_t { bytes[i] == ',' } << i;
    }
    return classes;
}

#ifdef KELVARO_SSE2
// Of 32 bytes in one go: most lines are tested on their first 20 columns.
ByteClasses classesOf32(const char* bytes)
{
    const __m128i beforeSpace = _mm_set1_epi8(' ' - 1);
    const __m128i del = _mm_set1_epi8(0x7F);
    const __m128i tab = _mm_set1_epi8('\t');
    const __m128i comma = _mm_set1_epi8(',');
    const auto classesOf16 = [&](const char* from) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        // Signed: bytes of 0x80 and more are below the space.
        const __m128i plain = _mm_or_si128(
            _mm_and_si128(_mm_cmpgt_epi8(chunk, beforeSpace), _mm_cmplt_epi8(chunk, del)),
            _mm_cmpeq_epi8(chunk, tab));
        return ByteClasses { static_cast<std::uint32_t>(_mm_movemask_epi8(plain)),
            static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, comma))) };
    };
    const ByteClasses low = classesOf16(bytes);
    const ByteClasses high = classesOf16(bytes + 16);
    return { low.plain | (high.plain << 16), low.commas | (high.commas << 16) };
}
#endif

} // namespace

std::optional<PlainColumns> plainColumns(std::string_view line, std::size_t columns)
{
    if (columns > PlainColumns::most) {
        return std::nullopt;
    }
    const std::size_t count = std::min(line.size(), columns);
#ifdef KELVARO_SSE2
    // The vector path reads 32 bytes whatever count is, so a shorter line goes byte by byte
    // instead of being read past its end.
    const ByteClasses classes = line.size() >= PlainColumns::most ? classesOf32(line.data())
                                                                  : classesOf(line.data(), count);
#else
    const ByteClasses classes = classesOf(line.data(), count);
#endif
    // Drops the bytes past count. "AB,C" with 20 columns asked for has count 4, wanted 0xF and
    // commas 0x4. A count of 32 is apart because shifting by 32 is undefined; a count of 0 wants
    // nothing and gives empty columns.
    const std::uint32_t wanted
        = count == 32 ? ~std::uint32_t { 0 } : (std::uint32_t { 1 } << count) - 1;
    if ((classes.plain & wanted) != wanted) {
        return std::nullopt;
    }
    return PlainColumns { line.substr(0, count), classes.commas & wanted };
}

} // namespace kelvaro
