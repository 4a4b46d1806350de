/*
 * Builds random route files, in UTF-8 or UTF-16, out of one seeded engine. Every choice goes
 * through below(), so with the same standard library the same seed and order of calls give the
 * same bytes. file() and utf16File() put lines together from the token tables and from the starts
 * of codes that the caller passes in.
 */
#include "support/RandomBytes.h"

#include "support/RouteLines.h"

#include <array>

namespace kelvaro::testing {

namespace {

using namespace std::string_view_literals;

// A token listed more than once is drawn more often: the comma comes up 3 times in 22. The NUL
// needs its sv suffix, since a view made from a plain literal would end before it.
constexpr std::array<std::string_view, 22> tokens { ",", ",", ",", "\"", "\r", "\n", "\r\n", " ",
    "\t", "E", "D", "F", "M", "\0"sv, "\xEF\xBB\xBF", "\xC3\xA9", "\xC3", "\xA9", "\x80", "\xE9",
    "\xFF", "\xF0\x9F\x98\x80" };
constexpr std::string_view letters = "EDFM";

constexpr std::array<std::u16string_view, 20> utf16Tokens { u",", u",", u"\"", u"\r", u"\n",
    u"\r\n", u" ", u"\t", u"E", u"D", u"F", u"M", u"\0", u"\uFEFF", u"\u00E9", u"\xD83D", u"\xDE00",
    u"\U0001F600", u"\u0D0A", u"\u2C0D" };

} // namespace

// bound must be at least 1: for 0 the upper limit would wrap to the largest size_t.
std::size_t RandomBytes::below(std::size_t bound)
{
    return std::uniform_int_distribution<std::size_t>(0, bound - 1)(engine_);
}

std::string RandomBytes::raw(std::size_t size)
{
    std::string bytes(size, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(below(256));
    }
    return bytes;
}

std::string_view RandomBytes::token()
{
    return tokens[below(tokens.size())];
}

std::string RandomBytes::code()
{
    std::string code;
    const std::size_t length = 1 + below(6);
    for (std::size_t i = 0; i < length; ++i) {
        // With four letters pick runs from 0 to 4, so one pick in five, the 4, gives a comma or a
        // quote.
        const std::size_t pick = below(letters.size() + 1);
        code += pick < letters.size() ? letters[pick] : (below(2) == 0 ? ',' : '"');
    }
    return code;
}

std::string RandomBytes::file(std::size_t size, const std::vector<std::string>& codes)
{
    std::string bytes = below(4) == 0 ? "\xEF\xBB\xBF" : "";
    while (bytes.size() < size) {
        bytes += token();
        if (!codes.empty() && below(2) == 0) {
            const std::string& code = codes[below(codes.size())];
            // Takes from one character up to the whole code, so some lines match just its
            // beginning.
            bytes += code.substr(0, 1 + below(code.size()));
        }
        for (std::size_t i = below(12); i > 0; --i) {
            bytes += token();
        }
        static constexpr std::array lineEnds { "\r\n", "\n", "\r" };
        bytes += lineEnds[below(lineEnds.size())];
    }
    return bytes;
}

std::string RandomBytes::utf16File(
    std::size_t size, const std::vector<std::string>& codes, bool bigEndian)
{
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    const auto append = [&](std::u16string_view units) { bytes += utf16Bytes(units, bigEndian); };
    while (bytes.size() < size) {
        append(utf16Tokens[below(utf16Tokens.size())]);
        if (!codes.empty() && below(2) == 0) {
            const std::string& code = codes[below(codes.size())];
            const std::string start = code.substr(0, 1 + below(code.size()));
            append(std::u16string(start.begin(), start.end()));
        }
        for (std::size_t i = below(12); i > 0; --i) {
            append(utf16Tokens[below(utf16Tokens.size())]);
        }
        append(below(3) == 0 ? u"\n" : u"\r\n");
    }
    if (below(8) == 0) {
        bytes += 'E';
    }
    return bytes;
}

} // namespace kelvaro::testing
