// The route rules decide on a line's plain first bytes as they decide on the
// line read as text, and a line's first columns are plain exactly when each
// of their bytes is a printable ASCII character or a tab; a line read a part
// at a time gives what it gives read whole.

#include "FuzzCheck.h"

#include "core/routes/LongLine.h"
#include "core/routes/PlainColumns.h"
#include "core/routes/RouteRules.h"
#include "core/text/LineDecoding.h"
#include "core/text/Utf8.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelvaro {
namespace {

using fuzz::require;

// The first columns of line, found one byte at a time.
std::optional<PlainColumns> plainColumnsOneByOne(std::string_view line, std::size_t columns)
{
    if (columns > PlainColumns::most) {
        return std::nullopt;
    }
    PlainColumns plain { line.substr(0, std::min(line.size(), columns)) };
    for (std::size_t at = 0; at < plain.bytes.size(); ++at) {
        const char byte = plain.bytes[at];
        if (!((byte >= ' ' && byte <= '~') || byte == '\t')) {
            return std::nullopt;
        }
        plain.commas |= std::uint32_t { byte == ',' } << at;
    }
    return plain;
}

Text textOfBytes(std::string_view bytes)
{
    return Text(bytes.begin(), bytes.end());
}

void plainColumnsAreTheBytesOneByOne(std::string_view line, std::size_t columns)
{
    const std::optional<PlainColumns> plain = plainColumns(line, columns);
    const std::optional<PlainColumns> expected = plainColumnsOneByOne(line, columns);
    require(plain.has_value() == expected.has_value(), "columns are plain when each byte is");
    if (plain) {
        require(plain->bytes == expected->bytes && plain->commas == expected->commas,
            "plain columns hold the line's first bytes and their commas");
    }
}

void bytesDecideAsTextDoes(std::string_view line, TextView origin, TextView destination)
{
    const std::optional<PlainColumns> plain = plainColumns(line, columnsTested(origin));
    if (!plain) {
        return;
    }
    Text text;
    decodeLine(line, text);
    const TextView asText(text);
    require(beginsWithOrigin(*plain, origin) == beginsWithOrigin(asText, origin),
        "the origin test on bytes and on text");
    for (const int wanted : { 1, 2 }) {
        require(commaColumn(*plain, wanted, 20) == commaColumn(asText, wanted, 20),
            "the narrow comma scans on bytes and on text");
    }
    const auto fromBytes = lineDestination(*plain);
    const auto fromText = lineDestination(asText);
    require(fromBytes.has_value() == fromText.has_value()
            && (!fromBytes || textOfBytes(*fromBytes) == *fromText),
        "the line destination on bytes and on text");
    require(matchLine(*plain, origin, destination) == matchLine(asText, origin, destination),
        "the match on bytes and on text");
}

// A line of a UTF-8 file, whose encoding the long line finds, or of a UTF-16
// file; a plain start decided on beforehand, as the scan does.
void partsGiveWhatTheWholeLineGives(std::string_view line, TextView origin, TextView destination,
    std::optional<LineEncoding> utf16, std::size_t partSize)
{
    Text text;
    std::optional<LineMatch> plainMatch;
    if (utf16) {
        decodeUtf16Line(line, *utf16, text);
    } else {
        decodeLine(line, text);
        if (const auto plain = plainColumns(line, columnsTested(origin))) {
            plainMatch = matchLine(*plain, origin, destination);
        }
    }
    const LineMatch expected = matchLine(TextView(text), origin, destination);

    LongLine longLine(line, utf16, plainMatch);
    std::optional<LineMatch> match;
    // Each step reads at least a byte, or decides.
    for (std::size_t steps = 0; !match; ++steps) {
        require(steps <= 3 * (line.size() + 2), "a long line ends");
        match = longLine.step(origin, destination, partSize);
    }
    require(*match == expected, "a long line matches as the whole line does");
    if (expected == LineMatch::both) {
        const ListEntry entry = longLine.takeEntry();
        const ListEntry whole = listEntry(text);
        require(entry.text == whole.text && entry.routeTextAt == whole.routeTextAt,
            "a long line's entry is the whole line's");
    }
}

} // namespace
} // namespace kelvaro

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace kelvaro;
    FuzzedDataProvider input(data, size);
    // Origins of more than 31 characters test more columns than bytes can.
    const Text origin = fromUtf8(input.ConsumeRandomLengthString(40));
    const Text destination = fromUtf8(input.ConsumeRandomLengthString(24));
    const std::size_t partSize = 1 + input.ConsumeIntegral<std::uint8_t>() % 64;
    const std::optional<LineEncoding> encodings[]
        = { std::nullopt, LineEncoding::utf16LittleEndian, LineEncoding::utf16BigEndian };
    const std::optional<LineEncoding> utf16 = input.PickValueInArray(encodings);
    // Of exactly the remaining size: a read past the end is a sanitizer's report.
    const std::vector<char> bytes = input.ConsumeRemainingBytes<char>();
    const std::string_view line(bytes.data(), bytes.size());

    plainColumnsAreTheBytesOneByOne(line, columnsTested(origin));
    bytesDecideAsTextDoes(line, origin, destination);
    partsGiveWhatTheWholeLineGives(line, origin, destination, utf16, partSize);
    return 0;
}
