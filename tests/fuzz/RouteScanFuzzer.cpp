// The scan over route-file bytes that end anywhere (the fuzzer's copy of an
// input ends where its memory does) finds what reading and testing every
// line finds, with the codes changed at one of its stops; and the search
// over bytes whose reading failed or whose file shrank part way lists the
// lines that ended before the loss, each copied as its route text.

#include "FuzzCheck.h"

#include "core/form/MainForm.h"
#include "core/routes/RouteRules.h"
#include "core/routes/RouteScan.h"
#include "core/text/Utf8.h"
#include "headless/HeadlessRuntime.h"
#include "support/LineByLine.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kelvaro {
namespace {

using fuzz::require;

struct Codes {
    Text origin;
    Text destination;
};

// An entry and where the line that gave it ends.
struct Found {
    ListEntry entry;
    std::size_t lineEnd = 0;

    bool operator==(const Found& other) const
    {
        return entry.text == other.entry.text && entry.routeTextAt == other.entry.routeTextAt
            && lineEnd == other.lineEnd;
    }
};

Codes consumeCodes(FuzzedDataProvider& input)
{
    Codes codes;
    codes.origin = fromUtf8(input.ConsumeRandomLengthString(8));
    codes.destination = fromUtf8(input.ConsumeRandomLengthString(8));
    return codes;
}

// Whether text holds no half of a surrogate pair and at splits none.
bool wholeCharacters(TextView text, std::size_t at)
{
    const auto isHigh = [](char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; };
    const auto isLow = [](char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isLow(text[i])) {
            return false;
        }
        if (isHigh(text[i])) {
            if (i + 1 == text.size() || !isLow(text[i + 1]) || i + 1 == at) {
                return false;
            }
            ++i;
        }
    }
    return at <= text.size();
}

bool isUtf16(std::string_view bytes)
{
    return bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
}

// The entries of the lines of bytes from from on, each line read as text
// and tested on its own; those of a UTF-16 file read as UTF-16.
std::vector<Found> everyLineTested(std::string_view bytes, std::size_t from, const Codes& codes)
{
    const bool utf16 = isUtf16(bytes) && from > 0;
    const std::string rest
        = std::string(utf16 ? bytes.substr(0, 2) : "") + std::string(bytes.substr(from));
    const std::size_t restAt = utf16 ? from - 2 : from;
    std::vector<Found> found;
    for (const testing::MatchingLine& line :
        testing::matchingLines(rest, codes.origin, codes.destination, from == 0 || utf16)) {
        found.push_back({ listEntry(line.text),
            restAt + static_cast<std::size_t>(line.bytes.data() - rest.data())
                + line.bytes.size() });
    }
    return found;
}

void scanFindsWhatEveryLineTestedFinds(
    std::string_view bytes, const Codes& first, const Codes& second, std::size_t changeAt)
{
    RouteScan scan(bytes);
    scan.setCodes(first.origin, first.destination);
    std::vector<Found> scanned;
    std::vector<Found> expected;
    std::size_t secondFrom = 0;
    const Codes* codes = &first;
    for (std::size_t stops = 0;; ++stops) {
        const RouteScan::Stop stop = scan.next();
        if (stop == RouteScan::Stop::end) {
            break;
        }
        if (stop == RouteScan::Stop::entry) {
            scanned.push_back({ scan.takeEntry(), scan.entryLineEnd() });
        }
        if (stops == changeAt) {
            // Codes set now apply from the start of the line being looked at.
            secondFrom = scan.lineStart();
            require(secondFrom <= bytes.size(), "the line being looked at starts within the bytes");
            expected = everyLineTested(bytes.substr(0, secondFrom), 0, first);
            codes = &second;
            scan.setCodes(second.origin, second.destination);
        }
    }
    const std::vector<Found> rest = everyLineTested(bytes, secondFrom, *codes);
    expected.insert(expected.end(), rest.begin(), rest.end());
    require(scanned == expected, "the scan gives the entries of testing every line, in order");
    for (const Found& found : scanned) {
        require(wholeCharacters(found.entry.text, found.entry.routeTextAt),
            "an entry and its route text hold whole characters");
    }
}

void searchListsTheLinesBeforeALoss(
    std::string_view bytes, const Codes& codes, std::size_t lostAt, bool readFailed)
{
    // A failed read keeps the bytes before the failure; a mapping of a file
    // that shrank reads as zeros from the loss on.
    std::string readBytes(bytes.substr(0, lostAt));
    if (!readFailed) {
        readBytes.resize(bytes.size(), '\0');
    }
    const RouteFile::Loss loss { lostAt, readFailed ? u"Input/output error" : u"" };
    HeadlessRuntime runtime(u"routes");
    MainForm form(runtime.services(), coarseNow,
        [&](const std::filesystem::path&, Text&) -> std::unique_ptr<RouteFile> {
            return std::make_unique<RouteBytes>(readBytes, loss);
        });
    runtime.fields().type(Airport::Origin, codes.origin);
    runtime.fields().type(Airport::Destination, codes.destination);
    form.getRoute();

    const Codes searched { runtime.fields().code(Airport::Origin),
        runtime.fields().code(Airport::Destination) };
    // The lines whose end was read before the loss, as the search read them.
    std::vector<ListEntry> expected;
    for (Found& found : everyLineTested(readBytes, 0, searched)) {
        if (found.lineEnd < lostAt) {
            expected.push_back(std::move(found.entry));
        }
    }
    require(runtime.routeList().entries().size() == expected.size(),
        "the search lists the lines read whole");
    for (std::size_t i = 0; i < expected.size(); ++i) {
        require(runtime.routeList().entries()[i] == expected[i].text,
            "the search lists the lines read whole");
        // Selecting an entry copies its route text whole, however short its prefix.
        runtime.routeList().select(static_cast<int>(i));
        form.copySelectedRoute();
        require(runtime.clipboard() == expected[i].routeText(), "the copy is the route text");
    }
    require(
        runtime.hint().problemShown() == readFailed, "a failed read, and only that, is a problem");
}

} // namespace
} // namespace kelvaro

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace kelvaro;
    FuzzedDataProvider input(data, size);
    const std::size_t changeAt = input.ConsumeIntegral<std::uint8_t>();
    const auto lossAt = input.ConsumeIntegral<std::uint16_t>();
    const bool readFailed = input.ConsumeBool();
    const Codes first = consumeCodes(input);
    const Codes second = consumeCodes(input);
    // Of exactly the remaining size: a read past the end is a sanitizer's report.
    const std::vector<char> bytes = input.ConsumeRemainingBytes<char>();
    const std::string_view view(bytes.data(), bytes.size());

    scanFindsWhatEveryLineTestedFinds(view, first, second, changeAt);
    searchListsTheLinesBeforeALoss(view, first, lossAt * (bytes.size() + 1) / 0x10000, readFailed);
    return 0;
}
