/*
 * Finds matching route lines in the simplest way: split the bytes into lines, decode each to text
 * and test it with matchLine. matchingLines picks the splitter and decoder from the byte-order
 * mark, and entriesLineByLine turns its matches into list entries. The line views returned point
 * into the caller's bytes, which must outlive them.
 */
#include "support/LineByLine.h"

#include "core/routes/RouteRules.h"
#include "core/text/LineDecoding.h"

namespace kelvaro::testing {

std::vector<std::string_view> linesOf(std::string_view bytes, bool withMark)
{
    if (withMark && bytes.starts_with("\xEF\xBB\xBF")) {
        bytes.remove_prefix(3);
    }
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        if (bytes[at] == '\r' || bytes[at] == '\n') {
            lines.push_back(bytes.substr(start, at - start));
            // CRLF counts as one break, but two breaks in a row give an empty line: "A\r\n\nB"
            // splits into "A", "" and "B".
            if (bytes[at] == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n') {
                ++at;
            }
            start = at + 1;
        }
    }
    // Text after the last break is a line too, while a final break adds none: "A\n" gives just
    // "A".
    if (start < bytes.size()) {
        lines.push_back(bytes.substr(start));
    }
    return lines;
}

namespace {

// The lines of a UTF-16 file after its byte-order mark, split the same way
// at units, an odd last byte part of the last line.
std::vector<std::string_view> utf16LinesOf(std::string_view bytes, bool bigEndian)
{
    // The caller has already found a two-byte mark, so this cannot run past the end.
    bytes.remove_prefix(2);
    // Compares whole units, so a 0D byte that is half of another character is no break:
    // little-endian 41 0D is 0x0D41, while 0D 00 is a CR. The casts keep bytes from 80 up from
    // turning negative where char is signed.
    const auto unitAt = [&](std::size_t at) {
        return bigEndian ? (static_cast<unsigned char>(bytes[at]) << 8)
                | static_cast<unsigned char>(bytes[at + 1])
                         : static_cast<unsigned char>(bytes[at])
                | (static_cast<unsigned char>(bytes[at + 1]) << 8);
    };
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t at = 0; at + 2 <= bytes.size(); at += 2) {
        if (unitAt(at) == '\r' || unitAt(at) == '\n') {
            lines.push_back(bytes.substr(start, at - start));
            // Looks ahead only when a full second unit remains, which takes four bytes from at.
            if (unitAt(at) == '\r' && at + 4 <= bytes.size() && unitAt(at + 2) == '\n') {
                at += 2;
            }
            start = at + 2;
        }
    }
    if (start < bytes.size()) {
        lines.push_back(bytes.substr(start));
    }
    return lines;
}

} // namespace

std::vector<MatchingLine> matchingLines(
    std::string_view bytes, TextView origin, TextView destination, bool withMark)
{
    // With withMark false both flags stay false, and a leading mark is then split and decoded as
    // ordinary line bytes.
    const bool littleEndian = withMark && bytes.starts_with("\xFF\xFE");
    const bool bigEndian = withMark && bytes.starts_with("\xFE\xFF");
    const LineEncoding utf16
        = bigEndian ? LineEncoding::utf16BigEndian : LineEncoding::utf16LittleEndian;
    std::vector<MatchingLine> matching;
    Text text;
    for (const std::string_view lineBytes :
        littleEndian || bigEndian ? utf16LinesOf(bytes, bigEndian) : linesOf(bytes, withMark)) {
        if (littleEndian || bigEndian) {
            decodeUtf16Line(lineBytes, utf16, text);
        } else {
            decodeLine(lineBytes, text);
        }
        if (matchLine(TextView(text), origin, destination) == LineMatch::both) {
            // text is reused for the next line, so the match stores its own copy.
            matching.push_back({ lineBytes, text });
        }
    }
    return matching;
}

std::vector<Text> entriesLineByLine(
    std::string_view bytes, TextView origin, TextView destination, bool withMark)
{
    std::vector<Text> texts;
    for (const MatchingLine& line : matchingLines(bytes, origin, destination, withMark)) {
        texts.push_back(listEntry(line.text).text);
    }
    return texts;
}

} // namespace kelvaro::testing
