/*
 * Feeds single lines of bytes to decodeLine and decodeUtf16Line and compares the text with a
 * table. decodeLine is told no encoding: a line that is valid UTF-8 throughout is read as such,
 * and any other is read as Windows-1252 from its first byte. decodeUtf16Line is given the byte
 * order and puts U+FFFD where a unit has no partner or is incomplete. Both turn controls except
 * tab into spaces.
 */
#include "core/text/LineDecoding.h"

#include "support/CaseName.h"
#include "support/RouteLines.h"

#include <gtest/gtest.h>

#include <string>

namespace kelvaro {
namespace {

struct DecodingCase {
    const char* name;
    // Cases with a zero byte need the s suffix on their literal, since a plain literal would end
    // at that byte.
    std::string bytes;
    Text expected;
};

class LineDecodingTest : public ::testing::TestWithParam<DecodingCase> { };

TEST_P(LineDecodingTest, ReplacesTheWholeLine)
{
    // Longer than any result in the table, so characters left over from before the call would make
    // the comparison fail.
    Text line(1000, u' ');
    decodeLine(GetParam().bytes, line);
    EXPECT_EQ(line, GetParam().expected);
}

using namespace std::string_literals;

// In the last case C3 BC alone would be one letter, but the FC after it is not UTF-8, so all three
// bytes become a character each. A control gives one space however many bytes it takes: C2 85 is a
// single one, while the five undefined Windows-1252 bytes give five.
INSTANTIATE_TEST_SUITE_P(Lines, LineDecodingTest,
    ::testing::Values(DecodingCase { "Empty", "", u"" },
        DecodingCase { "Ascii", "XEDDF,EDDM", u"XEDDF,EDDM" },
        DecodingCase { "TabKept", "a\tb", u"a\tb" },
        DecodingCase { "AsciiControlsToSpaces", "a\0b\x01\x1F\x7F"s + "c", u"a b   c" },
        DecodingCase { "Utf8", "Z\xC3\xBCrich \xE2\x82\xAC", u"Z\u00FCrich \u20AC" },
        DecodingCase { "Utf8FourBytesAsSurrogatePair", "\xF0\x9F\x98\x80", u"\U0001F600" },
        DecodingCase { "Utf8C1ControlToSpace",
            "a\xC2\x85"
            "b",
            u"a b" },
        DecodingCase { "Utf8WithControls", "\xC3\xBC\0\t"s, u"\u00FC \t" },
        DecodingCase { "ByteOrderMarkInsideKept", "a\xEF\xBB\xBF", u"a\uFEFF" },
        DecodingCase { "Windows1252", "Z\xFCrich \x80", u"Z\u00FCrich \u20AC" },
        DecodingCase { "Windows1252Quotes", "\x93x\x94", u"\u201Cx\u201D" },
        DecodingCase { "Windows1252UndefinedToSpace",
            "a\x81\x8D\x8F\x90\x9D"
            "b",
            u"a     b" },
        DecodingCase { "Windows1252WithControls", "\xFC\0\x01\t"s, u"\u00FC  \t" },
        DecodingCase { "OverlongIsWindows1252", "\xC0\x80", u"\u00C0\u20AC" },
        DecodingCase { "SurrogateIsWindows1252", "\xED\xA0\x80", u"\u00ED\u00A0\u20AC" },
        DecodingCase { "TruncatedIsWindows1252", "ab\xC3", u"ab\u00C3" },
        DecodingCase { "BeyondUnicodeIsWindows1252", "\xF4\x90\x80\x80", u"\u00F4 \u20AC\u20AC" },
        DecodingCase {
            "OneBadByteMakesTheWholeLineWindows1252", "\xC3\xBC\xFC", u"\u00C3\u00BC\u00FC" }),
    testing::CaseName {});

struct Utf16Case {
    const char* name;
    // Given as units and not as bytes, so one case serves both byte orders.
    Text units;
    Text expected;
    // Makes the byte count odd.
    bool oddLastByte = false;
};

class Utf16LineDecodingTest : public ::testing::TestWithParam<Utf16Case> { };

TEST_P(Utf16LineDecodingTest, ReadsEitherByteOrder)
{
    for (const auto encoding : { LineEncoding::utf16LittleEndian, LineEncoding::utf16BigEndian }) {
        std::string bytes
            = testing::utf16Bytes(GetParam().units, encoding == LineEncoding::utf16BigEndian);
        // The added byte has no second half, so it must read as one U+FFFD in either order.
        if (GetParam().oddLastByte) {
            bytes += 'E';
        }
        Text line(1000, u' ');
        decodeUtf16Line(bytes, encoding, line);
        EXPECT_EQ(line, GetParam().expected);
    }
}

// U+0D0A and U+2C0D are made of the bytes of CR, LF and comma, and stay because only whole units
// count. A low surrogate before a high one is no pair, so SwappedPair gives two replacements. The
// controls case passes its length, as its text contains a zero.
INSTANTIATE_TEST_SUITE_P(Lines, Utf16LineDecodingTest,
    ::testing::Values(Utf16Case { "Empty", u"", u"" },
        Utf16Case { "Text", u"XEDDF,\u00C9\u20AC", u"XEDDF,\u00C9\u20AC" },
        Utf16Case { "SurrogatePairKept", u"a\U0001F600", u"a\U0001F600" },
        Utf16Case { "UnpairedHighSurrogate",
            u"a\xD83D"
            u"b",
            u"a\uFFFD"
            u"b" },
        Utf16Case { "UnpairedLowSurrogate",
            u"\xDE00"
            u"a",
            u"\uFFFD"
            u"a" },
        Utf16Case { "HighSurrogateAtTheEnd", u"a\xD83D", u"a\uFFFD" },
        Utf16Case { "SwappedPair", u"\xDE00\xD83D", u"\uFFFD\uFFFD" },
        Utf16Case { "ControlsToSpacesTabKept", Text(u"a\0\x01\t\x7F\x85", 6), u"a  \t  " },
        Utf16Case { "UnitsWithALineEndOrCommaByteStay", u"\u0D0A\u2C0D", u"\u0D0A\u2C0D" },
        Utf16Case { "ByteOrderMarkInsideKept", u"a\uFEFF", u"a\uFEFF" },
        Utf16Case { "OddLastByte", u"a", u"a\uFFFD", true }),
    testing::CaseName {});

} // namespace
} // namespace kelvaro
