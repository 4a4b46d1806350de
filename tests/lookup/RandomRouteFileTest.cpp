/*
 * Holds the route file reader and the form's query to slow reference versions over random files
 * made from numbered seeds. Skipping is compared with reading each line and testing it; the
 * query's list and clipboard are compared with entries worked out here from the same lines. The
 * last test runs user actions while a query pumps events and asks that it still ends with the file
 * closed and no problem shown. Draws come from one generator per seed, so their order is part of
 * the case.
 */
#include "lookup/RouteFile.h"
#include "lookup/TextOperations.h"
#include "lookup/Utf8.h"
#include "support/RandomBytes.h"
#include "support/RouteFileFixture.h"
#include "support/ScriptedRuntime.h"
#include "ui/WindowDefinition.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kelvaro {
namespace {

using testing::RandomBytes;
using testing::RouteFileFixture;
using testing::utf8;

// Seeds run from 1 to this number inclusive, so 100, 200 and 300 give large files; with fewer than
// 100 seeds there would be none.
constexpr unsigned seeds = 300;
// More blocks than are read ahead.
constexpr std::size_t largeFile = 1200 * 1024;

// Every tenth file is small but few, and three are large enough to cross
// several blocks; the others stay under a few kilobytes.
std::size_t fileSize(unsigned seed, RandomBytes& random)
{
    // Asked before the test for 10, which multiples of 100 also pass: seed 200 gets the large
    // size, seed 210 gets 0 to 15 bytes.
    if (seed % 100 == 0) {
        return largeFile;
    }
    return random.below(seed % 10 == 0 ? 16 : 4000);
}

bool passesOriginTest(const Text& line, const Text& origin)
{
    return piece(line, 2, std::ssize(origin)) == origin;
}

std::vector<Text> linesPassing(const RouteFileFixture& fixture, const Text& origin, bool skipping)
{
    RouteFile file;
    // Read one by one, the line ends come from whole blocks; skipping, from each line.
    file.readLinesOneByOne(!skipping);
    EXPECT_TRUE(file.open(fixture.pathText()));
    const std::string originBytes = skipping ? skippableOrigin(origin) : std::string();
    std::vector<Text> passing;
    Text line;
    while (!file.atEndOfFile()) {
        // A false return leads back to the end-of-file test and not to a read, as there may be no
        // line left.
        if (skipping && !file.skipLinesNotBeginningWith(originBytes)) {
            continue;
        }
        if (!file.readLine(line)) {
            ADD_FAILURE() << utf8(file.problem());
            break;
        }
        // Needed after a skip too, which may stop at a line that fails this test but must not pass
        // over one that meets it.
        if (passesOriginTest(line, origin)) {
            passing.push_back(line);
        }
    }
    return passing;
}

// With an empty origin the compared piece has no characters, so no line is filtered out.
std::vector<Text> allLines(const RouteFileFixture& fixture)
{
    return linesPassing(fixture, Text {}, false);
}

TEST(RandomRouteFileTest, SkippingNeverPassesOverALineThatPassesTheOriginTest)
{
    for (unsigned seed = 1; seed <= seeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RandomBytes random(seed);
        const std::vector<std::string> codes { random.code(), random.code() };
        const RouteFileFixture fixture(random.file(fileSize(seed, random), codes));
        for (const std::string& code : { codes[0], codes[1], random.code() }) {
            const Text origin = fromUtf8(code);
            ASSERT_EQ(linesPassing(fixture, origin, true), linesPassing(fixture, origin, false))
                << "origin " << code;
        }
    }
}

// The scan for the wanted-th comma over columns 1 to last.
std::ptrdiff_t commaColumn(const Text& line, int wanted, std::ptrdiff_t last)
{
    int count = 0;
    for (std::ptrdiff_t column = 1; column <= last; ++column) {
        if (column <= std::ssize(line) && line[static_cast<std::size_t>(column - 1)] == u','
            && ++count == wanted) {
            return column;
        }
    }
    // Columns count from 1: in "ab,c," the second comma is at 5. With too few commas a scan to
    // column 20 gives 21, however short the line.
    return last + 1;
}

// What the search appends for these lines, taken the long way, line by line.
std::vector<Text> expectedEntries(
    const std::vector<Text>& lines, const Text& origin, const Text& destination)
{
    std::vector<Text> entries;
    for (const Text& line : lines) {
        const std::ptrdiff_t n1 = commaColumn(line, 1, 20);
        const std::ptrdiff_t n2 = commaColumn(line, 2, 20);
        // The bound keeps the piece's length from going negative: with no comma n1 and n2 are both
        // 21 and the line is left out. Commas at 6 and 13 give 5 characters from column 7, so the
        // one just before the second comma is not compared.
        if (!passesOriginTest(line, origin) || n2 < n1 + 2
            || trimmed(piece(line, n1 + 1, n2 - n1 - 2)) != destination) {
            continue;
        }
        const std::ptrdiff_t w2 = commaColumn(line, 2, 200);
        const std::ptrdiff_t w4 = commaColumn(line, 4, 200);
        entries.push_back(Text(piece(line, w2 + 2, 3)) + u"," + Text(piece(line, w2 + 8, 3))
            + u" / " + Text(piece(line, w4 + 3, std::ssize(line))));
    }
    return entries;
}

TEST(RandomRouteFileTest, QueryAndCopyOverRandomFilesFindWhatTheLinesHold)
{
    const Text hint(definitionOf(Control::Label5).startText);
    for (unsigned seed = 1; seed <= seeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RandomBytes random(seed);
        const std::string origin = random.below(8) == 0 ? "" : random.code();
        const std::string destination = random.below(4) == 0 ? "" : random.code();
        const std::size_t size = fileSize(seed, random);
        testing::ScriptedRuntime runtime(
            seed % 3 == 0 ? random.raw(size) : random.file(size, { origin, destination }));
        Form1 form(runtime, testing::frozenClock());
        runtime.type(Control::Text3, fromUtf8(origin));
        runtime.type(Control::Text4, fromUtf8(destination));

        form.Command1_Click();

        const std::vector<Text> lines = allLines(runtime.routeFile());
        ASSERT_EQ(
            runtime.entries(), expectedEntries(lines, fromUtf8(origin), fromUtf8(destination)));
        std::ptrdiff_t passing = 0;
        for (const Text& line : lines) {
            passing += passesOriginTest(line, fromUtf8(origin)) ? 1 : 0;
        }
        // Two pumps belong to writing the codes back; then there is one for each line passing the
        // origin test, whether or not its destination matches.
        EXPECT_EQ(runtime.pumpCount(), 2 + passing);
        EXPECT_EQ(runtime.label5(), hint) << utf8(runtime.label5());
        if (runtime.entries().empty()) {
            continue;
        }
        const auto index = static_cast<std::int32_t>(random.below(runtime.entries().size()));
        runtime.select(index);
        form.List1_Click();
        const Text& entry = runtime.entries()[static_cast<std::size_t>(index)];
        // With both pieces full the prefix is 3 + 1 + 3 + 3 = 10 characters. The cut is at 10
        // whatever their real length, so an entry of 10 or fewer copies as empty text.
        EXPECT_EQ(runtime.clipboard(), entry.size() > 10 ? entry.substr(10) : Text {});
    }
}

TEST(RandomRouteFileTest, QueryEndsWhateverTheUserDoesAtItsPumps)
{
    const Text hint(definitionOf(Control::Label5).startText);
    for (unsigned seed = 1; seed <= seeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RandomBytes random(seed);
        const std::vector<std::string> codes { random.code(), random.code() };
        testing::ScriptedRuntime runtime(random.file(random.below(3000), codes));
        Form1 form(runtime, testing::frozenClock());
        runtime.type(Control::Text3, fromUtf8(codes[0]));
        const std::vector<std::function<void()>> actions {
            [&] { runtime.type(Control::Text3, fromUtf8(codes[random.below(2)].substr(1))); },
            [&] { runtime.type(Control::Text4, fromUtf8(random.code())); },
            [&] { form.Text3_DblClick(); },
            [&] { form.Text4_DblClick(); },
            [&] {
                // Gives -1 to 2, so the index may lie before the first entry or past the last; the
                // cast comes first to keep -1 signed.
                runtime.select(static_cast<std::int32_t>(random.below(4)) - 1);
                form.List1_Click();
            },
            [&] { form.Command1_Click(); },
        };
        for (std::size_t i = random.below(12); i > 0; --i) {
            // Drawn ahead of the call, since the order in which arguments are evaluated is not
            // fixed and a seed must give the same script everywhere.
            const auto pump = static_cast<int>(1 + random.below(40));
            runtime.atPump(pump,
                random.below(50) == 0 ? [&] { form.Command2_Click(); }
                                      : actions[random.below(actions.size())]);
        }

        form.Command1_Click();

        EXPECT_FALSE(runtime.routeFile().isOpen());
        EXPECT_EQ(runtime.label5(), hint) << utf8(runtime.label5());
    }
}

} // namespace
} // namespace kelvaro
