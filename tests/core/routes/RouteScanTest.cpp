/*
 * Runs RouteScan over files held in memory and compares the entries it gives with fixed lists or
 * with what entriesLineByLine finds in the same bytes. Most tests go through scanAll, which sets
 * the codes once and calls next until the end; the random test makes the same calls itself, so
 * that it can change the codes between two stops. Either way setCodes comes before the first next,
 * and takeEntry is called once after a stop that reports an entry. Results are compared as whole
 * lists, so a missing, extra or misplaced entry fails.
 */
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

// stops counts the returns of next before the end, pauses as well as entries, so it is never less
// than the number of entries.
struct Scanned {
    std::vector<Text> entries;
    int stops = 0;
};

Scanned scanAll(std::string_view bytes, TextView origin, TextView destination)
{
    RouteScan scan(bytes);
    scan.setCodes(origin, destination);
    Scanned scanned;
    // The condition fetches the stop before it is tested, so the end is neither counted nor asked
    // for an entry. A stop that is neither end nor entry is a pause: it is counted and the scan
    // goes on.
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
    // The route texts of the lines to EDDM, in file order. They are not whole entries: the test
    // puts each through routeEntry first.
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
    // The second pair leaves the scan only the destination to look for. The third has an origin
    // that begins EDDF but no destination, and must give nothing at all.
    for (const auto& [origin, destination] :
        { std::pair { u"EDDF", u"EDDM" }, std::pair { u"", u"EDDM" }, std::pair { u"E", u"" } }) {
        const std::vector<Text> entries = scanAll(GetParam().bytes, origin, destination).entries;
        // destination is a pointer to characters here, so the TextView is what makes this compare
        // the characters and not two addresses.
        if (destination == TextView(u"")) {
            EXPECT_TRUE(entries.empty());
            continue;
        }
        EXPECT_EQ(utf8(entries), expected) << toUtf8(origin) << " " << toUtf8(destination);
    }
}

// Replaces the two-byte line end that routeLine writes. The line must hold at least two bytes, or
// the subtraction wraps round; an empty end gives a last line that stops with the file.
std::string withEnd(std::string line, std::string_view end)
{
    line.resize(line.size() - 2);
    return line + std::string(end);
}

// The first line of LastLineWithoutEnd goes to EGLL, so its route A is not expected.
// EmptyLinesBetween starts with CR LF, LF and CR, so empty lines of each kind come before the
// first match. LongLinesAround puts a line of three stretches without a match first and a matching
// one of that length between two short ones, so the scan must find its place again after each.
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

// A line of any length lets the scan pause within it: while its end is
// looked for, and again while it is read as text, in UTF-8 and UTF-16 alike.
TEST(RouteScanTest, PausesWithinALongLine)
{
    const std::string bytes
        = routeLine("EDDF", "EDDM", std::string(10 * RouteScan::stretchSize, 'r'));
    // The optional is dereferenced unchecked because these bytes are plain ASCII. The braces copy
    // both strings, so the loop does not depend on the temporary optional.
    for (const std::string& file : { bytes, *testing::asUtf16(bytes, false) }) {
        for (const char16_t* origin : { u"EDDF", u"" }) {
            // The route text alone fills ten stretches and is crossed twice, which makes at least
            // 20 stops. UTF-16 takes two bytes for each of these characters, so the bound holds
            // there too.
            EXPECT_GE(scanAll(file, origin, u"EDDM").stops, 2 * 10);
        }
    }
}

struct LongLineCase {
    const char* name;
    std::string bytes;
};

class LongLineTest : public ::testing::TestWithParam<LongLineCase> { };

// Lines longer than a stretch are read a stretch at a time, their parts
// cut where characters are: what they give is what reading them whole gives.
TEST_P(LongLineTest, GivesWhatTheLineReadWholeGives)
{
    std::vector<std::string> files { GetParam().bytes };
    for (const bool bigEndian : { false, true }) {
        // Not every case has a UTF-16 form; one without it is tested with its own bytes only.
        if (const auto utf16 = testing::asUtf16(GetParam().bytes, bigEndian)) {
            files.push_back(*utf16);
        }
    }
    for (const std::string& file : files) {
        // The last origin starts with a character that takes two bytes in UTF-8, so its length in
        // bytes differs from its length in characters. A pair need not match a case: the reference
        // then gives an empty list, and so must the scan.
        for (const auto& [origin, destination] : { std::pair<Text, Text> { u"EDDF", u"EDDM" },
                 { u"", u"EDDM" }, { u"", u"" }, { u"\u00E9DDF", u"EDDM" } }) {
            EXPECT_EQ(utf8(scanAll(file, origin, destination).entries),
                utf8(entriesLineByLine(file, origin, destination)))
                << toUtf8(origin) << " " << toUtf8(destination);
        }
    }
}

const std::string longPlain(3 * RouteScan::stretchSize, 'r');

// Adds whole copies only, so no character is cut and the result may be a little longer than
// atLeast. text must not be empty, or the loop would not end.
std::string repeated(std::string_view text, std::size_t atLeast)
{
    std::string bytes;
    while (bytes.size() < atLeast) {
        bytes += text;
    }
    return bytes;
}

// NotUtf8FarAway has its first invalid byte after three stretches, so the start of the line gives
// no hint of it. CutCharacterAtTheEnd ends the file after two bytes of a four-byte character.
// Literals are split after some escapes because a following digit or a letter from A to F would be
// read as part of the escape.
INSTANTIATE_TEST_SUITE_P(Lines, LongLineTest,
    ::testing::Values(LongLineCase { "Plain", routeLine("EDDF", "EDDM", longPlain) },
        LongLineCase { "CharactersOfEveryLength",
            routeLine("EDDF", "EDDM",
                repeated("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80r", 3 * RouteScan::stretchSize))
                + routeLine("EDDF", "EDDM", "R") },
        LongLineCase { "NotUtf8FarAway",
            routeLine("EDDF", "EDDM", longPlain + "\x80\xC3") + routeLine("EDDF", "EDDM", "R") },
        LongLineCase { "CutCharacterAtTheEnd",
            withEnd(routeLine("EDDF", "EDDM", longPlain + "\xC3\xA9\xF0\x9F"), "") },
        LongLineCase { "FirstColumnsNotPlain",
            "\xF0\x9F\x98\x80"
            "EDDF,EDDM , 2\xC3\xA9"
            "0   350,,  "
                + longPlain + "\r\n" },
        LongLineCase { "NotPlainOriginOnly",
            "X\xC3\xA9"
            "DDF,EGLL , 250   350,,  "
                + longPlain
                + "\r\nX\xC3\xA9"
                  "DDF,EDDM , 250   350,,  "
                + longPlain + "\r\n" },
        LongLineCase { "PrefixValuesCutShort", "\"EDDF,EDDM\",,,xx" + longPlain },
        LongLineCase { "Windows1252",
            routeLine("EDDF", "EDDM", repeated("\x80\xE9\x9F", 3 * RouteScan::stretchSize)) }),
    testing::CaseName());

// The origin and destination as anchors, short and empty codes, codes of
// characters the bytes do not stand for one to one, UTF-16 files, and codes
// changed at any stop: the scan finds what testing every line finds. After a change,
// the line being looked at is tested against the new codes from its start.
TEST(RouteScanTest, RandomFilesGiveWhatEveryLineTestedGives)
{
    for (unsigned seed = 1; seed <= 400; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RandomBytes random(seed);
        const std::vector<std::string> codes { random.code(), random.code() };
        // The kinds overlap, and UTF-16 is tested first: seed 35 gives a UTF-16 file though 7
        // divides it, and the large files, at seeds 50, 100 and so on, are all UTF-16.
        const std::size_t size = seed % 50 == 0 ? 1200 * 1024 : random.below(5000);
        const bool utf16 = seed % 5 == 0;
        const std::string bytes = utf16 ? random.utf16File(size, codes, seed % 2 == 0)
            : seed % 7 == 0             ? random.raw(size)
                                        : random.file(size, codes);
        // Picks 0 and 1 take the start of a code the file was made with, so that matches are
        // likely. That start is cut by bytes and may split a character.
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
        // Where the codes now in use began to apply, as a byte offset; 0 as long as they have not
        // changed.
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
                // Read before setCodes, while the old codes still apply. After an entry stop it
                // must already lie past that entry's line, or the two lists compared below would
                // differ by that entry.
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
        // A UTF-16 file's rest is read as UTF-16 too.
        const std::string restBytes
            = (utf16 && testedFrom > 0 ? bytes.substr(0, 2) : "") + bytes.substr(testedFrom);
        // The last argument is true when restBytes begins with the file's own first bytes: nothing
        // was cut off, or the first two bytes of a UTF-16 file were put back. With testedFrom at
        // 1000, such a file is read as bytes 0 and 1 followed by byte 1000 onwards.
        const std::vector<Text> rest
            = entriesLineByLine(restBytes, origin, destination, testedFrom == 0 || utf16);
        // If the scan ended before the change, expected is still empty and rest covers the whole
        // file under the first codes.
        expected.insert(expected.end(), rest.begin(), rest.end());
        ASSERT_EQ(entries, expected)
            << "origin " << toUtf8(origin) << ", destination " << toUtf8(destination);
    }
}

} // namespace
} // namespace kelvaro
