#include "core/routes/RouteScan.h"

#include "core/text/Utf8.h"
#include "support/CaseName.h"
#include "support/LineByLine.h"
#include "support/RandomBytes.h"
#include "support/RouteLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvaro {
namespace {

using testing::entriesLineByLine;
using testing::RandomBytes;
using testing::routeEntry;
using testing::routeLine;

struct Scanned {
    std::vector<Text> entries;
    int stops = 0;
};

Scanned scanAll(std::string_view bytes, TextView origin, TextView destination)
{
    RouteScan scan(bytes);
    scan.setCodes(origin, destination);
    Scanned scanned;
    for (RouteScan::Stop stop; (stop = scan.next()) != RouteScan::Stop::end; ++scanned.stops) {
        if (stop == RouteScan::Stop::entry) {
            scanned.entries.push_back(scan.takeEntry().text);
        }
    }
    return scanned;
}

std::vector<std::string> utf8(const std::vector<Text>& entries)
{
    std::vector<std::string> out;
    for (const Text& entry : entries) {
        out.push_back(toUtf8(entry));
    }
    return out;
}

struct LineEndCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> routes;
};

class RouteScanLinesTest : public ::testing::TestWithParam<LineEndCase> { };

// Whatever ends the lines, each matching line gives its entry; with the
// origin as anchor, with the destination as anchor, and line by line.
TEST_P(RouteScanLinesTest, EveryWayOfFindingLinesGivesTheSameEntries)
{
    std::vector<std::string> expected;
    for (const std::string& route : GetParam().routes) {
        expected.push_back(routeEntry(route));
    }
    for (const auto& [origin, destination] :
        { std::pair { u"EDDF", u"EDDM" }, std::pair { u"", u"EDDM" }, std::pair { u"E", u"" } }) {
        const std::vector<Text> entries = scanAll(GetParam().bytes, origin, destination).entries;
        if (destination == TextView(u"")) {
            EXPECT_TRUE(entries.empty());
            continue;
        }
        EXPECT_EQ(utf8(entries), expected) << toUtf8(origin) << " " << toUtf8(destination);
    }
}

std::string withEnd(std::string line, std::string_view end)
{
    line.resize(line.size() - 2);
    return line + std::string(end);
}

INSTANTIATE_TEST_SUITE_P(LineEnds, RouteScanLinesTest,
    ::testing::Values(LineEndCase { "Empty", "", {} },
        LineEndCase {
            "Crlf", routeLine("EDDF", "EDDM", "A") + routeLine("EDDF", "EDDM", "B"), { "A", "B" } },
        LineEndCase { "LineFeed",
            withEnd(routeLine("EDDF", "EDDM", "A"), "\n")
                + withEnd(routeLine("EDDF", "EDDM", "B"), "\n"),
            { "A", "B" } },
        LineEndCase { "LoneCarriageReturn",
            withEnd(routeLine("EDDF", "EDDM", "A"), "\r")
                + withEnd(routeLine("EDDF", "EDDM", "B"), "\r"),
            { "A", "B" } },
        LineEndCase { "LastLineWithoutEnd",
            routeLine("EDDF", "EGLL", "A") + withEnd(routeLine("EDDF", "EDDM", "B"), ""), { "B" } },
        LineEndCase { "ByteOrderMark", "\xEF\xBB\xBF" + routeLine("EDDF", "EDDM", "A"), { "A" } },
        LineEndCase { "EmptyLinesBetween",
            "\r\n\n\r" + routeLine("EDDF", "EDDM", "A") + "\r\n" + routeLine("EDDF", "EDDM", "B"),
            { "A", "B" } },
        LineEndCase { "LongLinesAround",
            std::string(3 * RouteScan::stretchSize, 'x') + "\n" + routeLine("EDDF", "EDDM", "A")
                + routeLine("EDDF", "EDDM", std::string(3 * RouteScan::stretchSize, 'r'))
                + routeLine("EDDF", "EDDM", "B"),
            { "A", std::string(3 * RouteScan::stretchSize, 'r'), "B" } }),
    testing::CaseName());

// A line of any length lets the scan pause within it.
TEST(RouteScanTest, PausesWithinALongLine)
{
    const std::string bytes
        = routeLine("EDDF", "EDDM", std::string(10 * RouteScan::stretchSize, 'r'));
    for (const char16_t* origin : { u"EDDF", u"" }) {
        EXPECT_GE(scanAll(bytes, origin, u"EDDM").stops, 10);
    }
}

// The origin and destination as anchors, short and empty codes, codes of
// characters the bytes do not stand for one to one, and codes changed at
// any stop: the scan finds what testing every line finds. After a change,
// the line being looked at is tested against the new codes from its start.
TEST(RouteScanTest, RandomFilesGiveWhatEveryLineTestedGives)
{
    for (unsigned seed = 1; seed <= 400; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RandomBytes random(seed);
        const std::vector<std::string> codes { random.code(), random.code() };
        const std::size_t size = seed % 50 == 0 ? 1200 * 1024 : random.below(5000);
        const std::string bytes = seed % 7 == 0 ? random.raw(size) : random.file(size, codes);
        const auto anyCode = [&] {
            const std::size_t pick = random.below(6);
            return pick < 2 ? fromUtf8(codes[pick].substr(0, 1 + random.below(4)))
                : pick == 2 ? Text {}
                : pick == 3 ? Text(u"E D")
                            : fromUtf8(random.code());
        };
        Text origin = anyCode();
        Text destination = anyCode();
        RouteScan scan(bytes);
        scan.setCodes(origin, destination);
        std::vector<Text> entries;
        std::vector<Text> expected;
        std::size_t testedFrom = 0;
        const std::size_t changeAt = random.below(40);
        for (std::size_t stops = 0;; ++stops) {
            const RouteScan::Stop stop = scan.next();
            if (stop == RouteScan::Stop::end) {
                break;
            }
            if (stop == RouteScan::Stop::entry) {
                entries.push_back(scan.takeEntry().text);
            }
            if (stops == changeAt) {
                const std::size_t lineStart = scan.lineStart();
                const std::vector<Text> before = entriesLineByLine(
                    std::string_view(bytes).substr(0, lineStart), origin, destination);
                ASSERT_EQ(entries, before);
                expected = before;
                testedFrom = lineStart;
                origin = anyCode();
                destination = anyCode();
                scan.setCodes(origin, destination);
            }
        }
        const std::vector<Text> rest = entriesLineByLine(
            std::string_view(bytes).substr(testedFrom), origin, destination, testedFrom == 0);
        expected.insert(expected.end(), rest.begin(), rest.end());
        ASSERT_EQ(entries, expected)
            << "origin " << toUtf8(origin) << ", destination " << toUtf8(destination);
    }
}

} // namespace
} // namespace kelvaro
