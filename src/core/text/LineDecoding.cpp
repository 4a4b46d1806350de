/*
 * Turns the bytes of a line into UTF-16 units, whole or part by part. For a whole line of bytes
 * the encoding is found by trying: plain ASCII first, then UTF-8, then Windows-1252, which has a
 * reading for any byte. For a line read in parts the caller names the encoding and cuts with
 * partEnd, because appendDecoded sees its part alone and cannot join a character cut in two.
 * Controls are replaced one unit for one, so columns do not shift.
 */
#include "core/text/LineDecoding.h"

#include "core/text/Sse2.h"
#include "core/text/Utf8.h"

#include <algorithm>
#include <array>

namespace kelvaro {

namespace {

// 0x80 to 0x9F; the five bytes that Windows-1252 leaves undefined read as
// the C1 controls they map to, and so as spaces.
constexpr std::array<char16_t, 32> windows1252High {
    0x20AC,
    0x0081,
    0x201A,
    0x0192,
    0x201E,
    0x2026,
    0x2020,
    0x2021,
    0x02C6,
    0x2030,
    0x0160,
    0x2039,
    0x0152,
    0x008D,
    0x017D,
    0x008F,
    0x0090,
    0x2018,
    0x2019,
    0x201C,
    0x201D,
    0x2022,
    0x2013,
    0x2014,
    0x02DC,
    0x2122,
    0x0161,
    0x203A,
    0x0153,
    0x009D,
    0x017E,
    0x0178,
};

// Works on decoded units, not raw bytes, so 0x7F to 0x9F means DEL and the C1 controls here.
constexpr char16_t visible(char16_t unit)
{
    const bool control = (unit < 0x20 && unit != u'\t') || (unit >= 0x7F && unit <= 0x9F);
    return control ? u' ' : unit;
}

void decodeWindows1252(const unsigned char* bytes, std::size_t size, char16_t* out)
{
    for (std::size_t i = 0; i < size; ++i) {
        const unsigned char byte = bytes[i];
        // Byte 0x80 becomes U+20AC, while 0x81 maps to U+0081 and so ends as a space. From 0xA0
        // up, byte and code point are the same number.
        out[i] = visible(byte >= 0x80 && byte <= 0x9F ? windows1252High[byte - 0x80] : byte);
    }
}

void decodeWindows1252(const unsigned char* bytes, std::size_t size, Text& line)
{
    line.resize(size);
    decodeWindows1252(bytes, size, line.data());
}

bool isHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

char16_t unitAt(const unsigned char* bytes, bool bigEndian)
{
    return static_cast<char16_t>(
        bigEndian ? (bytes[0] << 8) | bytes[1] : bytes[0] | (bytes[1] << 8));
}

// Gives one unit for every two bytes, plus one for an odd last byte, so the room is made once and
// filled by index.
void appendUtf16(std::string_view part, bool bigEndian, Text& text)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(part.data());
    const std::size_t units = part.size() / 2;
    const std::size_t first = text.size();
    text.resize(first + units + part.size() % 2);
    char16_t* const out = text.data() + first;
    for (std::size_t i = 0; i < units; ++i) {
        const char16_t unit = unitAt(bytes + 2 * i, bigEndian);
        // Both halves must lie in this part: a pair split between two calls would come out as two
        // U+FFFD.
        if (isHighSurrogate(unit) && i + 1 < units
            && isLowSurrogate(unitAt(bytes + 2 * i + 2, bigEndian))) {
            out[i] = unit;
            out[i + 1] = unitAt(bytes + 2 * i + 2, bigEndian);
            ++i;
        } else {
            out[i] = isHighSurrogate(unit) || isLowSurrogate(unit) ? u'\uFFFD' : visible(unit);
        }
    }
    if (part.size() % 2 != 0) {
        out[units] = u'\uFFFD';
    }
}

bool isBigEndian(LineEncoding encoding)
{
    return encoding == LineEncoding::utf16BigEndian;
}

} // namespace

bool isAscii(std::string_view bytes)
{
    unsigned char all = 0;
    for (const char byte : bytes) {
        // Gathers the high bits of all bytes and decides once at the end; an empty line counts as
        // ASCII.
        all |= static_cast<unsigned char>(byte);
    }
    return all < 0x80;
}

void decodeLine(std::string_view bytes, Text& line)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    if (isAscii(bytes)) {
        line.resize(bytes.size());
        decodeAscii(bytes, line.data());
        return;
    }
    line.clear();
    line.reserve(bytes.size());
    if (!appendUtf8(bytes, line)) {
        // The failed attempt may have left a decoded start in line; this call resizes line and
        // overwrites all of it.
        decodeWindows1252(data, bytes.size(), line);
        return;
    }
    // Has to wait until after decoding: U+0085 is the two bytes C2 85 in UTF-8, and 0x85 can also
    // be a harmless continuation byte.
    for (auto& unit : line) {
        unit = visible(unit);
    }
}

void appendDecoded(std::string_view part, LineEncoding encoding, Text& text)
{
    const std::size_t first = text.size();
    switch (encoding) {
    case LineEncoding::ascii:
        text.resize(first + part.size());
        decodeAscii(part, text.data() + first);
        break;
    case LineEncoding::utf8:
        // The result is not looked at, so the part must be valid UTF-8 already.
        appendUtf8(part, text);
        for (std::size_t i = first; i < text.size(); ++i) {
            text[i] = visible(text[i]);
        }
        break;
    case LineEncoding::windows1252:
        text.resize(first + part.size());
        decodeWindows1252(
            reinterpret_cast<const unsigned char*>(part.data()), part.size(), text.data() + first);
        break;
    case LineEncoding::utf16LittleEndian:
    case LineEncoding::utf16BigEndian:
        appendUtf16(part, isBigEndian(encoding), text);
        break;
    }
}

std::size_t partEnd(
    std::string_view line, std::size_t from, std::size_t size, LineEncoding encoding)
{
    // Needs from to be within the line, or the subtraction wraps. Taking the minimum first keeps a
    // huge size from overflowing the sum.
    std::size_t end = from + std::min(size, line.size() - from);
    if (end == line.size()) {
        return end;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(line.data());
    switch (encoding) {
    case LineEncoding::ascii:
    case LineEncoding::windows1252:
        break;
    case LineEncoding::utf8:
        // Moves forward to the next lead byte. With size 4 on "abc" followed by E2 82 AC and "x",
        // end goes from 4 to 6, so the part runs over its size to keep the character whole.
        while (end < line.size() && (bytes[end] & 0xC0) == 0x80) {
            ++end;
        }
        break;
    case LineEncoding::utf16LittleEndian:
    case LineEncoding::utf16BigEndian:
        // Rounds down to whole units, counted from from, which must itself be a unit's start: a
        // size of 5 gives 4. At least one unit is taken, so a tiny size still moves on.
        end = from + std::max<std::size_t>(2, (end - from) & ~std::size_t { 1 });
        // Takes in the low half when the cut would fall inside a surrogate pair.
        if (end + 2 <= line.size()
            && isHighSurrogate(unitAt(bytes + end - 2, isBigEndian(encoding)))
            && isLowSurrogate(unitAt(bytes + end, isBigEndian(encoding)))) {
            end += 2;
        }
        end = std::min(end, line.size());
        break;
    }
    return end;
}

void decodeUtf16Line(std::string_view bytes, LineEncoding encoding, Text& line)
{
    line.clear();
    appendDecoded(bytes, encoding, line);
}

void decodeAscii(std::string_view bytes, char16_t* out)
{
    const char* in = bytes.data();
    std::size_t done = 0;
#ifdef KELVARO_SSE2
    const __m128i zero = _mm_setzero_si128();
    const __m128i space = _mm_set1_epi8(' ');
    const __m128i tab = _mm_set1_epi8('\t');
    const __m128i del = _mm_set1_epi8(0x7F);
    const auto decodeChunk = [&](std::size_t at) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + at));
        // The comparison is signed, which is right just for bytes below 0x80: a higher byte would
        // count as negative and turn into a space.
        const __m128i control = _mm_or_si128(
            _mm_andnot_si128(_mm_cmpeq_epi8(chunk, tab), _mm_cmplt_epi8(chunk, space)),
            _mm_cmpeq_epi8(chunk, del));
        const __m128i visibleChunk
            = _mm_or_si128(_mm_andnot_si128(control, chunk), _mm_and_si128(control, space));
        // Interleaving with zero bytes widens each byte to a 16-bit unit, low byte first: eight
        // units here, eight in the next store.
        _mm_storeu_si128(
            reinterpret_cast<__m128i*>(out + at), _mm_unpacklo_epi8(visibleChunk, zero));
        _mm_storeu_si128(
            reinterpret_cast<__m128i*>(out + at + 8), _mm_unpackhi_epi8(visibleChunk, zero));
    };
    if (bytes.size() >= 16) {
        for (; done + 16 <= bytes.size(); done += 16) {
            decodeChunk(done);
        }
        // The last sixteen bytes once more, overlapping, instead of one by one.
        decodeChunk(bytes.size() - 16);
        // For 20 bytes the loop does 0 to 15 and the extra chunk 4 to 19, so nothing is left for
        // the plain loop, which serves lines under sixteen bytes and builds without SSE2.
        done = bytes.size();
    }
#endif
    for (; done < bytes.size(); ++done) {
        out[done] = visible(static_cast<unsigned char>(in[done]));
    }
}

} // namespace kelvaro
