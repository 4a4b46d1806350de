/*
 * Checks route queries on generated files against a second, slower way of working out the same
 * answer. A seed fixes the typed codes and the file; the query runs on the scripted runtime, while
 * the functions in model read the same file from disk and give the entries that the list must
 * hold, in order. A second test disturbs the query at its pumps and asks only that it closes the
 * file and restores the hint. Draws share one generator per seed, so adding or moving one changes
 * the cases after it.
 */
#include "core/form/WindowDefinition.h"
#include "core/text/LineDecoding.h"
#include "core/text/Utf8.h"
#include "support/RandomBytes.h"
#include "support/RouteFileFixture.h"
#include "support/ScriptedRuntime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace kelvaro {
namespace {

using testing::RandomBytes;
using testing::RouteFileFixture;
using testing::utf8;

constexpr unsigned seeds = 300;
// Crosses several of the scan's stretches between pauses.
constexpr std::size_t largeFile = 1200 * 1024;

// Every tenth file is small but few, and three are large enough to cross
// several stretches; the others stay under a few kilobytes.
std::size_t fileSize(unsigned seed, RandomBytes& random)
{
    // Tested first, since a multiple of 100 is also one of 10 and would otherwise get a tiny file.
    if (seed % 100 == 0) {
        return largeFile;
    }
    return random.below(seed % 10 == 0 ? 16 : 4000);
}

// What a file should give for two typed codes, worked out the long way: the
// file cut into lines, each line into columns, and the columns looked up by
// number. Only the reading of a line's bytes as text is the program's own.
namespace model {

// An entry is the prefix and the route text together; copying the entry must give the route text
// alone.
struct Route {
    Text entry;
    Text routeText;
};

// A column a character: a surrogate pair is one.
using Columns = std::vector<char32_t>;

// CR, LF and CR LF each end a line, and an end at the end of the file starts no further line:
// "a\r\n\nb" gives "a", an empty line and "b". The views point into file, which must outlive them.
std::vector<std::string_view> fileLines(std::string_view file)
{
    if (file.starts_with("\xEF\xBB\xBF")) {
        file.remove_prefix(3);
    }
    std::vector<std::string_view> lines;
    while (!file.empty()) {
        const std::size_t end = file.find_first_of("\r\n");
        lines.push_back(file.substr(0, end));
        if (end == std::string_view::npos) {
            break;
        }
        const bool crLf = file[end] == '\r' && end + 1 < file.size() && file[end + 1] == '\n';
        file.remove_prefix(end + (crLf ? 2 : 1));
    }
    return lines;
}

Columns columnsOf(const Text& text)
{
    Columns columns;
    // The loop steps by one code unit, so codePointAt has to move i over the second half of a
    // surrogate pair itself for the pair to stay one column.
    for (std::size_t i = 0; i < text.size(); ++i) {
        columns.push_back(codePointAt(text, i));
    }
    return columns;
}

Columns columnsOf(std::string_view lineBytes)
{
    Text text;
    decodeLine(lineBytes, text);
    return columnsOf(text);
}

// Columns first to first + count - 1, as far as the line goes.
Text columnsFrom(const Columns& line, std::size_t first, std::size_t count)
{
    Text taken;
    // Columns count from 1, hence the - 1 below; first must not be 0.
    for (std::size_t column = first; column < first + count && column <= line.size(); ++column) {
        appendCodePoint(line[column - 1], taken);
    }
    return taken;
}

// Where the commas stand among the first columns, by column number.
std::vector<std::size_t> commasUpTo(const Columns& line, std::size_t lastColumn)
{
    std::vector<std::size_t> commas;
    for (std::size_t column = 1; column <= std::min(lastColumn, line.size()); ++column) {
        if (line[column - 1] == u',') {
            commas.push_back(column);
        }
    }
    return commas;
}

// The number of the n-th comma among the first columns, or the column just
// past them.
std::size_t nthComma(const Columns& line, std::size_t n, std::size_t lastColumn)
{
    const std::vector<std::size_t> commas = commasUpTo(line, lastColumn);
    return commas.size() >= n ? commas[n - 1] : lastColumn + 1;
}

Text withoutSpacesAround(Text text)
{
    const std::size_t first = text.find_first_not_of(u' ');
    // Blank text has no first character to keep, and substr would throw on npos.
    if (first == Text::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(u' ') - first + 1);
}

// Column 1 may hold anything. The count is in columns, not code units, and an empty origin takes
// none, so it passes each line.
bool holdsTheOrigin(const Columns& line, const Text& origin)
{
    return columnsFrom(line, 2, columnsOf(origin).size()) == origin;
}

bool holdsTheDestination(const Columns& line, const Text& destination)
{
    // In "XEDDF,EDDM , 250" the commas stand at columns 6 and 12, so columns 7 to 10 are taken,
    // "EDDM". A line without a comma up to column 20 gives 21 for both and fails the test below,
    // even for an empty destination. That test also keeps the unsigned count from wrapping.
    const std::size_t first = nthComma(line, 1, 20);
    const std::size_t second = nthComma(line, 2, 20);
    // The column just before the second comma is not part of it.
    if (second < first + 2) {
        return false;
    }
    return withoutSpacesAround(columnsFrom(line, first + 1, second - first - 2)) == destination;
}

Route routeOf(const Columns& line)
{
    // In "XEDDF,EDDM , 250   350,,  R" the second comma is at column 12 and the fourth at 24:
    // columns 14 to 16 and 20 to 22 give "250,350 / ", and the route starts at column 27.
    const std::size_t second = nthComma(line, 2, 200);
    const std::size_t fourth = nthComma(line, 4, 200);
    const Text prefix
        = columnsFrom(line, second + 2, 3) + u"," + columnsFrom(line, second + 8, 3) + u" / ";
    const Text routeText = columnsFrom(line, fourth + 3, line.size());
    return { prefix + routeText, routeText };
}

std::vector<Route> routesFor(std::string_view file, const Text& origin, const Text& destination)
{
    std::vector<Route> routes;
    for (const std::string_view lineBytes : fileLines(file)) {
        const Columns line = columnsOf(lineBytes);
        if (holdsTheOrigin(line, origin) && holdsTheDestination(line, destination)) {
            routes.push_back(routeOf(line));
        }
    }
    return routes;
}

} // namespace model

std::string bytesOf(const RouteFileFixture& fixture)
{
    std::ifstream file(fixture.path(), std::ios::binary);
    return { std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>() };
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
        // Every third seed uses raw(), which is not told the codes; the others hand both codes to
        // file().
        testing::ScriptedRuntime runtime(
            seed % 3 == 0 ? random.raw(size) : random.file(size, { origin, destination }));
        MainForm form(runtime.services(), testing::pumpAfterEveryMatch());
        runtime.fields().type(Airport::Origin, fromUtf8(origin));
        runtime.fields().type(Airport::Destination, fromUtf8(destination));

        form.getRoute();

        const std::vector<model::Route> expected = model::routesFor(
            bytesOf(runtime.routeFile()), fromUtf8(origin), fromUtf8(destination));
        ASSERT_EQ(runtime.routeList().entries().size(), expected.size());
        for (std::size_t entry = 0; entry < expected.size(); ++entry) {
            ASSERT_EQ(utf8(runtime.routeList().entries()[entry]), utf8(expected[entry].entry));
        }
        EXPECT_EQ(runtime.hint().text(), hint) << utf8(runtime.hint().text());
        // An empty list has nothing to select, and no index can be drawn below 0.
        if (runtime.routeList().entries().empty()) {
            continue;
        }
        const std::size_t index = random.below(runtime.routeList().entries().size());
        runtime.routeList().select(static_cast<int>(index));
        form.copySelectedRoute();
        EXPECT_EQ(utf8(runtime.clipboard()), utf8(expected[index].routeText));
    }
}

TEST(RandomRouteFileTest, QueryEndsWhateverTheUserDoesAtItsPumps)
{
    const Text hint(definitionOf(Control::HintLabel).startText);
    for (unsigned seed = 1; seed <= seeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RandomBytes random(seed);
        // A braced list is evaluated from left to right, so a seed gives the same two codes
        // whatever the compiler.
        const std::vector<std::string> codes { random.code(), random.code() };
        testing::ScriptedRuntime runtime(random.file(random.below(3000), codes));
        MainForm form(runtime.services(), testing::pumpAfterEveryMatch());
        runtime.fields().type(Airport::Origin, fromUtf8(codes[0]));
        // These draw when they run, not when they are listed here. getRoute is among them: a query
        // may be started inside another.
        const std::vector<std::function<void()>> actions {
            [&] {
                runtime.fields().type(Airport::Origin, fromUtf8(codes[random.below(2)].substr(1)));
            },
            [&] { runtime.fields().type(Airport::Destination, fromUtf8(random.code())); },
            [&] { form.emptyField(Airport::Origin); },
            [&] { form.emptyField(Airport::Destination); },
            [&] {
                runtime.routeList().select(static_cast<int>(random.below(4)) - 1);
                form.copySelectedRoute();
            },
            [&] { form.getRoute(); },
        };
        for (std::size_t i = random.below(12); i > 0; --i) {
            const auto pump = static_cast<int>(1 + random.below(40));
            runtime.atPump(pump,
                random.below(50) == 0 ? [&] { form.endProgram(); }
                                      : actions[random.below(actions.size())]);
        }

        form.getRoute();

        // Asked whether the query ran to its end, was disturbed or the program was ended
        // meanwhile, so nothing is said here about the entries.
        EXPECT_FALSE(runtime.routeFile().isOpen());
        EXPECT_EQ(runtime.hint().text(), hint) << utf8(runtime.hint().text());
    }
}

} // namespace
} // namespace kelvaro
