/*
 * Converts between UTF-8 bytes and UTF-16 text by way of single code points. Reading is strict:
 * characterAt checks one character at a time, and both appendUtf8 and validUtf8Length stop at the
 * first that fails, so they agree on what is valid. Writing is lenient, since text may hold
 * unpaired surrogates, which have no UTF-8 form.
 */
#include "core/text/Utf8.h"

namespace kelvaro {

namespace {

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

void appendUtf8Bytes(char32_t codePoint, std::string& bytes)
{
    if (codePoint < 0x80) {
        bytes.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        // The lead byte takes the top bits and each further byte six more: U+00E9 gives C3 A9.
        bytes.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        bytes.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        bytes.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        bytes.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        bytes.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        bytes.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        bytes.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        bytes.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        bytes.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

bool isSurrogate(char32_t codePoint)
{
    return codePoint >= 0xD800 && codePoint <= 0xDFFF;
}

} // namespace

char32_t codePointAt(const Text& text, std::size_t& i)
{
    const char32_t unit = text[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00
        && text[i + 1] <= 0xDFFF) {
        // Leaves i on the second half, so the caller's own ++i goes on to the next character. D83D
        // DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
        ++i;
        return 0x10000 + ((unit - 0xD800) << 10) + (char32_t { text[i] } - 0xDC00);
    }
    return unit;
}

void appendCodePoint(char32_t codePoint, Text& text)
{
    if (codePoint < 0x10000) {
        text.push_back(static_cast<char16_t>(codePoint));
        return;
    }
    // What remains fits twenty bits, ten for each half: U+1F600 leaves 0xF600, which splits into
    // 0x3D and 0x200, giving D83D DE00.
    codePoint -= 0x10000;
    text.push_back(static_cast<char16_t>(0xD800 + (codePoint >> 10)));
    text.push_back(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
}

namespace {

// The length of the character that starts at p, with its code point, or 0
// when it is not valid UTF-8 or end cuts it off.
int characterAt(const unsigned char* p, const unsigned char* end, char32_t& codePoint)
{
    const unsigned char lead = *p;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    int length = 0;
    // The range allowed for the second byte. Some leads narrow it: E0 and F0 to shut out overlong
    // forms, ED to shut out surrogates, F4 to stay within U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0;
        if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F;
    } else {
        // A continuation byte, C0 and C1, which could start just overlong forms, and F5 upwards
        // cannot start a character.
        return 0;
    }
    // The length is tested first, so p[1] and the bytes after it are not read past the end.
    if (end - p < length || p[1] < low || p[1] > high) {
        return 0;
    }
    for (int i = 1; i < length; ++i) {
        if (!isContinuation(p[i])) {
            return 0;
        }
        codePoint = (codePoint << 6) | (p[i] & 0x3F);
    }
    return length;
}

} // namespace

bool appendUtf8(std::string_view bytes, Text& text)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = p + bytes.size();
    while (p < end) {
        if (*p < 0x80) {
            text.push_back(*p);
            ++p;
            continue;
        }
        char32_t codePoint = 0;
        const int length = characterAt(p, end, codePoint);
        if (length == 0) {
            // The characters before the bad one have already been appended, so a caller that falls
            // back must discard them.
            return false;
        }
        appendCodePoint(codePoint, text);
        p += length;
    }
    return true;
}

std::size_t validUtf8Length(std::string_view bytes)
{
    const auto* const start = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = start + bytes.size();
    const auto* p = start;
    while (p < end) {
        char32_t codePoint = 0;
        // Bytes "ab" followed by a cut-off E2 82 give 2: an unfinished last character is not
        // counted.
        const int length = *p < 0x80 ? 1 : characterAt(p, end, codePoint);
        if (length == 0) {
            break;
        }
        p += length;
    }
    return static_cast<std::size_t>(p - start);
}

Text fromUtf8(std::string_view bytes)
{
    Text text;
    if (!appendUtf8(bytes, text)) {
        // Replaces whatever the failed attempt left in text.
        text.assign(bytes.begin(), bytes.end());
        for (auto& unit : text) {
            // Where char is signed, byte E9 has been widened to FFE9; keeping the low byte gives
            // U+00E9.
            unit = static_cast<unsigned char>(unit);
        }
    }
    return text;
}

std::string toUtf8(const Text& text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t codePoint = codePointAt(text, i);
        appendUtf8Bytes(isSurrogate(codePoint) ? 0xFFFD : codePoint, bytes);
    }
    return bytes;
}

} // namespace kelvaro
