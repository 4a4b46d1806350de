// A route-file line decodes as a decoder written from UTF-8's bit patterns,
// the Windows-1252 code chart and UTF-16's surrogate pairs decodes it, whole
// and a part at a time; UTF-8 goes to text and back unchanged, and any text
// goes to UTF-8 that decodes to its characters.

#include "FuzzCheck.h"

#include "core/text/LineDecoding.h"
#include "core/text/Utf8.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvaro {
namespace {

using fuzz::require;

// 0x80 to 0x9F as the code chart shows them; the five bytes it leaves
// undefined stand for the C1 controls of the same number.
constexpr std::u32string_view windows1252High
    = U"€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008DŽ\u008F\u0090‘’“”•–—˜™š›œ\u009DžŸ";

struct Character {
    char32_t code = 0;
    std::size_t length = 0;
};

// The UTF-8 character at at, or nothing where none valid begins.
std::optional<Character> utf8CharacterAt(std::string_view bytes, std::size_t at)
{
    constexpr char32_t leastOfLength[] = { 0, 0, 0x80, 0x800, 0x10000 };
    const auto lead = static_cast<unsigned char>(bytes[at]);
    const std::size_t length = lead < 0x80 ? 1
        : (lead >> 5) == 0b110             ? 2
        : (lead >> 4) == 0b1110            ? 3
        : (lead >> 3) == 0b11110           ? 4
                                           : 0;
    if (length == 0 || bytes.size() - at < length) {
        return std::nullopt;
    }
    char32_t code = lead & (0xFFU >> (length == 1 ? 1 : length + 1));
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(bytes[at + i]);
        if ((next >> 6) != 0b10) {
            return std::nullopt;
        }
        code = (code << 6) | (next & 0x3FU);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (code < leastOfLength[length] || code > 0x10FFFF || surrogate) {
        return std::nullopt;
    }
    return Character { code, length };
}

// The characters of the longest start of bytes that is valid UTF-8, and its length.
std::u32string validUtf8Start(std::string_view bytes, std::size_t& length)
{
    std::u32string characters;
    for (length = 0; length < bytes.size();) {
        const std::optional<Character> character = utf8CharacterAt(bytes, length);
        if (!character) {
            break;
        }
        characters.push_back(character->code);
        length += character->length;
    }
    return characters;
}

std::optional<std::u32string> decodeUtf8(std::string_view bytes)
{
    std::size_t length = 0;
    std::u32string characters = validUtf8Start(bytes, length);
    if (length < bytes.size()) {
        return std::nullopt;
    }
    return characters;
}

std::u32string decodeWindows1252(std::string_view bytes)
{
    std::u32string characters;
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        characters.push_back(code >= 0x80 && code <= 0x9F ? windows1252High[code - 0x80] : code);
    }
    return characters;
}

Text utf16Of(std::u32string_view characters)
{
    Text text;
    for (const char32_t character : characters) {
        if (character < 0x10000) {
            text.push_back(static_cast<char16_t>(character));
        } else {
            text.push_back(static_cast<char16_t>(0xD800 + ((character - 0x10000) >> 10)));
            text.push_back(static_cast<char16_t>(0xDC00 + ((character - 0x10000) & 0x3FF)));
        }
    }
    return text;
}

// Controls but tab read as spaces.
std::u32string visible(std::u32string characters)
{
    for (char32_t& character : characters) {
        if ((character < 0x20 && character != U'\t') || (character >= 0x7F && character <= 0x9F)) {
            character = U' ';
        }
    }
    return characters;
}

// The characters of UTF-16 text, an unpaired surrogate as U+FFFD.
std::u32string charactersOf(const Text& text)
{
    std::u32string characters;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char16_t unit = text[at];
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        const bool lowNext
            = at + 1 < text.size() && text[at + 1] >= 0xDC00 && text[at + 1] <= 0xDFFF;
        if (high && lowNext) {
            characters.push_back(0x10000 + ((unit - 0xD800U) << 10) + (text[at + 1] - 0xDC00U));
            ++at;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            characters.push_back(0xFFFD);
        } else {
            characters.push_back(unit);
        }
    }
    return characters;
}

// The whole units of UTF-16 bytes, unchecked.
Text unitsOf(std::string_view bytes, bool bigEndian)
{
    Text units;
    for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
        const auto first = static_cast<unsigned char>(bytes[at]);
        const auto second = static_cast<unsigned char>(bytes[at + 1]);
        units.push_back(
            static_cast<char16_t>(bigEndian ? (first << 8) | second : first | (second << 8)));
    }
    return units;
}

// A line of a UTF-16 file: a surrogate without its other half, and an odd
// last byte, read as U+FFFD.
Text decodeUtf16(std::string_view bytes, bool bigEndian)
{
    std::u32string characters = visible(charactersOf(unitsOf(bytes, bigEndian)));
    if (bytes.size() % 2 != 0) {
        characters.push_back(0xFFFD);
    }
    return utf16Of(characters);
}

// Decoded a part at a time, each cut where partEnd cuts it, a line reads as
// it reads whole.
void partsDecodeAsTheWhole(
    std::string_view line, LineEncoding encoding, std::size_t partSize, const Text& whole)
{
    Text text;
    for (std::size_t at = 0; at < line.size();) {
        const std::size_t end = partEnd(line, at, partSize, encoding);
        require(end > at && end <= line.size(), "a part ends after it starts, within the line");
        appendDecoded(line.substr(at, end - at), encoding, text);
        at = end;
    }
    require(text == whole, "a line decoded in parts reads as it reads whole");
}

void lineDecodesAsTheReference(std::string_view bytes, std::size_t partSize)
{
    std::size_t validLength = 0;
    validUtf8Start(bytes, validLength);
    require(validUtf8Length(bytes) == validLength, "the valid start of UTF-8 is the reference's");
    const std::optional<std::u32string> utf8 = decodeUtf8(bytes);
    const Text expected = utf16Of(visible(utf8 ? *utf8 : decodeWindows1252(bytes)));
    // The scan decodes every line into the same text: what an earlier, longer
    // line left in it must not show.
    Text line(bytes.size() + 7, u'x');
    decodeLine(bytes, line);
    require(line == expected, "a line decodes as the reference decodes it");
    decodeLine(bytes, line);
    require(line == expected, "a line decodes the same into a text that holds it already");
    if (utf8) {
        const bool ascii = std::all_of(bytes.begin(), bytes.end(),
            [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
        partsDecodeAsTheWhole(
            bytes, ascii ? LineEncoding::ascii : LineEncoding::utf8, partSize, expected);
    }
    partsDecodeAsTheWhole(
        bytes, LineEncoding::windows1252, partSize, utf16Of(visible(decodeWindows1252(bytes))));

    const Text text = fromUtf8(bytes);
    if (utf8) {
        require(text == utf16Of(*utf8), "UTF-8 reads as the reference reads it");
        require(toUtf8(text) == bytes, "UTF-8 goes to text and back unchanged");
    } else {
        std::u32string latin1;
        for (const char byte : bytes) {
            latin1.push_back(static_cast<unsigned char>(byte));
        }
        require(text == utf16Of(latin1), "bytes that are not UTF-8 read as Latin-1");
    }
}

void utf16LineDecodesAsTheReference(std::string_view bytes, std::size_t partSize)
{
    for (const LineEncoding encoding :
        { LineEncoding::utf16LittleEndian, LineEncoding::utf16BigEndian }) {
        const Text expected = decodeUtf16(bytes, encoding == LineEncoding::utf16BigEndian);
        Text line(bytes.size() + 7, u'x');
        decodeUtf16Line(bytes, encoding, line);
        require(line == expected, "a UTF-16 line decodes as the reference decodes it");
        partsDecodeAsTheWhole(bytes, encoding, partSize, expected);
    }
}

// Any UTF-16 text, lone surrogates too: its UTF-8 is valid and reads back as
// its characters.
void textGoesToUtf8(std::string_view bytes)
{
    const Text text = unitsOf(bytes, false);
    const std::optional<std::u32string> back = decodeUtf8(toUtf8(text));
    require(back && *back == charactersOf(text),
        "text goes to UTF-8 that reads back as its characters");
}

} // namespace
} // namespace kelvaro

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // Parts of a few bytes, so that a line holds many.
    const std::size_t partSize = 1 + size % 13;
    kelvaro::lineDecodesAsTheReference(bytes, partSize);
    kelvaro::utf16LineDecodesAsTheReference(bytes, partSize);
    kelvaro::textGoesToUtf8(bytes);
    return 0;
}
