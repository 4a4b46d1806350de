/*
 * Runs line skipping and whole route queries over random files and compares the results with a
 * slow reference written out here. The reference reads line by line: linesPassing applies the
 * origin test, commaColumn finds the commas, and expectedEntries builds the list that a query
 * should leave. Each round seeds its own generator and names the seed in the trace, so a failing
 * round can be repeated alone. The last test checks instead that a query still finishes in order
 * when user actions run at its pumps.
 */
#include "core/form/WindowDefinition.h"
#include "core/routes/FileSource.h"
#include "core/routes/LineReader.h"
#include "core/text/LineDecoding.h"
#include "core/text/TextOperations.h"
#include "core/text/Utf8.h"
#include "support/RandomBytes.h"
#include "support/RouteFileFixture.h"
#include "support/ScriptedRuntime.h"
#include "support/ScriptedSource.h"
#include "support/WholeLines.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kelvaro {
namespace {

using testing::RandomBytes;
using testing::RouteFileFixture;
using testing::utf8;

constexpr unsigned seeds = 300;
// Crosses several of the reader's reads.
constexpr std::size_t largeFile = 1200 * 1024;

// Every tenth file is small but few, and three are large enough to cross
// several reads; the others stay under a few kilobytes.
std::size_t fileSize(unsigned seed, RandomBytes& random)
{
    // The large files come at seeds 100, 200 and 300, and draw no number for their size.
    if (seed % 100 == 0) {
        return largeFile;
    }
    return random.below(seed % 10 == 0 ? 16 : 4000);
}

// Column 1 takes no part: for the origin EDDF, columns 2 to 5 are compared. An empty origin asks
// for a piece of no length and so passes every line, which allLines relies on.
bool passesOriginTest(const Text& line, const Text& origin)
{
    return piece(line, 2, std::ssize(origin)) == origin;
}

// The lines, as text, that pass the origin test: every line read, or only
// those that passing over by the origin's bytes leaves.
std::vector<Text> linesPassing(ByteSource& source, const Text& origin, bool skipping)
{
    LineReader reader(source);
    const std::string prefix = toUtf8(origin);
    std::vector<Text> passing;
    std::string_view bytes;
    Text line;
    while (true) {
        // A false return alone does not mean the end: only atEnd ends the loop, and otherwise the
        // skip is simply tried again.
        if (skipping && !reader.skipToLineWithPrefix(prefix)) {
            if (reader.atEnd()) {
                break;
            }
            continue;
        }
        if (!testing::nextWholeLine(reader, bytes)) {
            break;
        }
        // Lines that the skip stopped at are tested again as text. Skipping may therefore stop at
        // too many lines without changing the result, but a line it loses is missing from the
        // list.
        decodeLine(bytes, line);
        if (passesOriginTest(line, origin)) {
            passing.push_back(line);
        }
    }
    // A read problem could end the loop early, and two lists cut short alike would still compare
    // equal.
    EXPECT_TRUE(reader.problem().empty());
    return passing;
}

std::vector<Text> allLines(const RouteFileFixture& fixture)
{
    Text problem;
    const auto source = openFile(fixture.pathText(), problem);
    return linesPassing(*source, Text {}, false);
}

// The random codes are of graphic ASCII characters, which lines are passed
// over by; reads of a random size end anywhere in the lines.
TEST(RandomRouteFileTest, SkippingNeverPassesOverALineThatPassesTheOriginTest)
{
    for (unsigned seed = 1; seed <= seeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RandomBytes random(seed);
        const std::vector<std::string> codes { random.code(), random.code() };
        const std::string file = random.file(fileSize(seed, random), codes);
        // Even seeds read 1 to 64 bytes at a time, odd ones up to 200000, so line ends and codes
        // fall across reads in many ways.
        const std::size_t chunk = 1 + random.below(seed % 2 == 0 ? 64 : 200000);
        // The file is built with the first two codes; the third is drawn afterwards, so it usually
        // has few lines or none to find.
        for (const std::string& code : { codes[0], codes[1], random.code() }) {
            const Text origin = fromUtf8(code);
            testing::ScriptedSource skipped(file, chunk);
            testing::ScriptedSource read(file, chunk);
            ASSERT_EQ(linesPassing(skipped, origin, true), linesPassing(read, origin, false))
                << "origin " << code << ", reads of " << chunk;
        }
    }
}

// The scan for the wanted-th comma over columns 1 to last.
std::ptrdiff_t commaColumn(const Text& line, int wanted, std::ptrdiff_t last)
{
    // Columns count from 1, and those past the line's end hold no comma. In "XEDDF,EDDM ," the
    // first comma gives 6 and the second 12; a third within 20 columns gives 21.
    int count = 0;
    for (std::ptrdiff_t column = 1; column <= last; ++column) {
        if (column <= std::ssize(line) && line[static_cast<std::size_t>(column - 1)] == u','
            && ++count == wanted) {
            return column;
        }
    }
    return last + 1;
}

// What the search appends for these lines, taken the long way, line by line.
std::vector<Text> expectedEntries(
    const std::vector<Text>& lines, const Text& origin, const Text& destination)
{
    std::vector<Text> entries;
    for (const Text& line : lines) {
        // With commas at 6 and 12 the destination is columns 7 to 10, as the column before the
        // second comma is dropped. A gap below 2 leaves no destination, as when both searches give
        // 21; a gap of exactly 2 leaves an empty one.
        const std::ptrdiff_t n1 = commaColumn(line, 1, 20);
        const std::ptrdiff_t n2 = commaColumn(line, 2, 20);
        if (!passesOriginTest(line, origin) || n2 < n1 + 2
            || trimmed(piece(line, n1 + 1, n2 - n1 - 2)) != destination) {
            continue;
        }
        // The commas are searched again up to column 200, so a second comma past column 20 still
        // places the values. For commas at 12 and 24 the values start at columns 14 and 20, and
        // the route text at 27.
        const std::ptrdiff_t w2 = commaColumn(line, 2, 200);
        const std::ptrdiff_t w4 = commaColumn(line, 4, 200);
        entries.push_back(Text(piece(line, w2 + 2, 3)) + u"," + Text(piece(line, w2 + 8, 3))
            + u" / " + Text(piece(line, w4 + 3, std::ssize(line))));
    }
    return entries;
}

TEST(RandomRouteFileTest, QueryAndCopyOverRandomFilesFindWhatTheLinesHold)
{
    const Text hint(definitionOf(Control::HintLabel).startText);
    for (unsigned seed = 1; seed <= seeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RandomBytes random(seed);
        const std::string origin = random.below(8) == 0 ? "" : random.code();
        const std::string destination = random.below(4) == 0 ? "" : random.code();
        const std::size_t size = fileSize(seed, random);
        // Every third seed takes raw bytes, so the query also meets content not laid out as
        // routes.
        testing::ScriptedRuntime runtime(
            seed % 3 == 0 ? random.raw(size) : random.file(size, { origin, destination }));
        MainForm form(runtime, testing::pumpAfterEveryMatch());
        runtime.type(Control::OriginField, fromUtf8(origin));
        runtime.type(Control::DestinationField, fromUtf8(destination));

        form.getRoute();

        const std::vector<Text> lines = allLines(runtime.routeFile());
        ASSERT_EQ(
            runtime.entries(), expectedEntries(lines, fromUtf8(origin), fromUtf8(destination)));
        EXPECT_EQ(runtime.hint(), hint) << utf8(runtime.hint());
        if (runtime.entries().empty()) {
            continue;
        }
        const auto index = static_cast<std::int32_t>(random.below(runtime.entries().size()));
        runtime.select(index);
        form.copySelectedRoute();
        const Text& entry = runtime.entries()[static_cast<std::size_t>(index)];
        // The full prefix, such as "250,350 / ", is 10 characters long. The copy drops 10 even
        // where a short line gave shorter values, so an entry of 10 characters or fewer copies as
        // empty text.
        EXPECT_EQ(runtime.clipboard(), entry.size() > 10 ? entry.substr(10) : Text {});
    }
}

TEST(RandomRouteFileTest, QueryEndsWhateverTheUserDoesAtItsPumps)
{
    const Text hint(definitionOf(Control::HintLabel).startText);
    for (unsigned seed = 1; seed <= seeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RandomBytes random(seed);
        const std::vector<std::string> codes { random.code(), random.code() };
        testing::ScriptedRuntime runtime(random.file(random.below(3000), codes));
        MainForm form(runtime, testing::pumpAfterEveryMatch());
        runtime.type(Control::OriginField, fromUtf8(codes[0]));
        // The actions draw from the shared generator when they run, not when they are listed, so
        // their values depend on the order of the pumps but repeat for a seed.
        const std::vector<std::function<void()>> actions {
            [&] { runtime.type(Control::OriginField, fromUtf8(codes[random.below(2)].substr(1))); },
            [&] { runtime.type(Control::DestinationField, fromUtf8(random.code())); },
            [&] { form.emptyField(Control::OriginField); },
            [&] { form.emptyField(Control::DestinationField); },
            [&] {
                // The index runs from -1 to 2, so it can lie outside the list as filled so far.
                runtime.select(static_cast<std::int32_t>(random.below(4)) - 1);
                form.copySelectedRoute();
            },
            [&] { form.getRoute(); },
        };
        // Up to 11 actions are planned for pumps 1 to 40, among them a query started inside the
        // running one. About one in fifty ends the program instead. A short query may finish
        // before a planned pump comes.
        for (std::size_t i = random.below(12); i > 0; --i) {
            const auto pump = static_cast<int>(1 + random.below(40));
            runtime.atPump(pump,
                random.below(50) == 0 ? [&] { form.endProgram(); }
                                      : actions[random.below(actions.size())]);
        }

        form.getRoute();

        EXPECT_FALSE(runtime.routeFile().isOpen());
        EXPECT_EQ(runtime.hint(), hint) << utf8(runtime.hint());
    }
}

} // namespace
} // namespace kelvaro
