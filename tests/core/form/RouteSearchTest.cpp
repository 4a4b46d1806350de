/*
 * Runs whole route queries on small files written out in the code and checks the list, the hint
 * and the pumps. The search cases are tables: each row goes through one test on its bytes as given
 * and through another on the same text in UTF-16, so a new row is tried both ways. Many rows
 * depend on exact column or stretch arithmetic, which a change to their text would upset. A last
 * test makes memory run out at a chosen place and checks what stays listed.
 */
#include "core/routes/RouteScan.h"
#include "support/AllocationLimit.h"
#include "support/CaseName.h"
#include "support/RouteLines.h"
#include "support/ScriptedRuntime.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace kelvaro {
namespace {

using testing::routeEntry;
using testing::routeLine;
using testing::ScriptedRuntime;
using namespace std::string_literals;

// One row of the tables. The name becomes part of the test's name, where googletest takes only
// letters, digits and underscores. Without entries, the query must end with an empty list and
// still show no problem.
struct SearchCase {
    const char* name;
    std::string file;
    Text origin;
    Text destination;
    std::vector<std::string> entries;
    // Lines that the search looks at and that pass the origin test, each
    // followed by a pump. With an empty origin the search looks only at the
    // lines that hold the destination's characters in their first columns,
    // after a comma or a blank.
    int originMatches;
};

class RouteSearchTest : public ::testing::TestWithParam<SearchCase> { };

TEST_P(RouteSearchTest, AppendsOneEntryPerMatchingLineInFileOrder)
{
    const SearchCase& c = GetParam();
    ScriptedRuntime runtime(c.file);
    MainForm form(runtime.services(), testing::pumpAfterEveryMatch());
    runtime.fields().type(Airport::Origin, c.origin);
    runtime.fields().type(Airport::Destination, c.destination);

    form.getRoute();

    EXPECT_EQ(testing::utf8(runtime.routeList().entries()), c.entries);
    // Two pumps belong to the query itself, the rest to lines past the origin test, whether or not
    // their destination matches. In MatchingLinesInFileOrder the lines R1, R2 and R4 pass and R2
    // then fails, which makes 5 pumps for 2 entries.
    EXPECT_EQ(runtime.pumpCount(), 2 + c.originMatches);
    EXPECT_TRUE(runtime.callsTo("showProblem").empty());
    // The form still lives here, so it is the query that must close the file, not the form's
    // destructor.
    EXPECT_FALSE(runtime.routeFile().isOpen());
}

// Every line of a UTF-16 file is looked at: its pumps are not counted.
TEST_P(RouteSearchTest, Utf16FileGivesTheSameEntries)
{
    const SearchCase& c = GetParam();
    for (const bool bigEndian : { false, true }) {
        const std::optional<std::string> file = testing::asUtf16(c.file, bigEndian);
        if (!file) {
            // Leaves the whole test, not just one turn of the loop. A row with a lone \xC9, for
            // one, is no UTF-8 to convert, so it runs on its bytes alone, in the test above.
            GTEST_SKIP() << "not UTF-8";
        }
        ScriptedRuntime runtime(*file);
        MainForm form(runtime.services(), testing::pumpAfterEveryMatch());
        runtime.fields().type(Airport::Origin, c.origin);
        runtime.fields().type(Airport::Destination, c.destination);

        form.getRoute();

        EXPECT_EQ(testing::utf8(runtime.routeList().entries()), c.entries)
            << (bigEndian ? "big" : "little");
        EXPECT_TRUE(runtime.callsTo("showProblem").empty());
    }
}

// The line must come with its two bytes of CR LF, which are cut unseen; with fewer than two bytes
// the size would wrap round and resize would throw. An empty end leaves the line without one.
std::string withLineEnd(std::string line, std::string_view end)
{
    line.resize(line.size() - 2);
    return line + std::string(end);
}

// Replaces one byte, while columnOne may have several: "\xC3\xA9" makes the line a byte longer but
// is still one column. The line must not be empty, or substr throws.
std::string withColumnOne(std::string_view columnOne, std::string line)
{
    return std::string(columnOne) + line.substr(1);
}

// Where the scan may pause: a line end split across two stretches needs care.
constexpr std::size_t stretch = RouteScan::stretchSize;

// Four bytes of UTF-8, two code units of UTF-16, one column.
const std::string grinning = "\xF0\x9F\x98\x80";

// Up to the third comma, at column 23; the fourth is the caller's.
const std::string threeCommas = "XEDDF,EDDM , 250   350,";

// EmptyOriginPassesEveryLine counts 2 of its 3 lines, as the one to EGLL does not hold EDDM and is
// not looked at. EmptyLinesWithEmptyCodes counts both empty lines, although neither gives an
// entry. The literals with \xC9 and \x89 are broken off before DDF because a hex escape takes in
// the hex digits that follow it, and D and F are such digits.
INSTANTIATE_TEST_SUITE_P(CodesAndCase, RouteSearchTest,
    ::testing::Values(SearchCase { "MatchingLinesInFileOrder",
                          routeLine("EDDF", "EDDM", "R1") + routeLine("EDDF", "EDDK", "R2")
                              + routeLine("LFPG", "EDDM", "R3") + routeLine("EDDF", "EDDM", "R4"),
                          u"EDDF", u"EDDM", { routeEntry("R1"), routeEntry("R4") }, 3 },
        SearchCase { "IdenticalLinesGiveIdenticalEntries",
            routeLine("EDDF", "EDDM", "R") + routeLine("EDDF", "EDDM", "R"), u"EDDF", u"EDDM",
            { routeEntry("R"), routeEntry("R") }, 2 },
        SearchCase { "CodesTypedInLowerCaseAreSearchedInCapitals", routeLine("EDDF", "EDDM", "R"),
            u"eddf", u"eDdM", { routeEntry("R") }, 1 },
        SearchCase { "EmptyOriginPassesEveryLine",
            routeLine("EDDF", "EDDM", "R1") + routeLine("LFPG", "EDDM", "R2")
                + routeLine("LFPG", "EGLL", "R3"),
            u"", u"EDDM", { routeEntry("R1"), routeEntry("R2") }, 2 },
        SearchCase { "NonAsciiOriginWindows1252AndUtf8",
            "X\xC9"
            "DDF,EDDM , 250   350,,  R1\r\nX\xC3\x89"
            "DDF,EDDM , 250   350,,  R2\r\n",
            u"\u00E9ddf", u"EDDM", { routeEntry("R1"), routeEntry("R2") }, 2 },
        SearchCase { "EmptyFile", "", u"EDDF", u"EDDM", {}, 0 },
        SearchCase { "EmptyLinesWithEmptyCodes", "\r\n\n", u"", u"", {}, 2 }),
    testing::CaseName {});

// In the split case, stretch - 1 bytes put the CR last in one stretch and the LF first in the
// next. The bad byte at the end of InvalidUtf8LaterInTheLineMovesItsFirstColumns makes the whole
// line read byte by byte: the two bytes before EDDF become two columns, and the origin starts at
// column 3 instead of 2. In the column 200 case, 23 columns, 174 y and two wide characters put the
// fourth comma at 200; counted in UTF-16 units it would be at 202. The s suffix keeps a literal's
// NUL and what follows.
INSTANTIATE_TEST_SUITE_P(FileContent, RouteSearchTest,
    ::testing::Values(
        SearchCase { "LfLineEnds",
            withLineEnd(routeLine("EDDF", "EDDM", "R1"), "\n") + routeLine("EDDF", "EDDM", "R2"),
            u"EDDF", u"EDDM", { routeEntry("R1"), routeEntry("R2") }, 2 },
        SearchCase { "CrLineEnds",
            withLineEnd(routeLine("EDDF", "EDDM", "R1"), "\r") + routeLine("EDDF", "EDDM", "R2"),
            u"EDDF", u"EDDM", { routeEntry("R1"), routeEntry("R2") }, 2 },
        SearchCase { "CrLfSplitAcrossStretchesEndsOneLine",
            std::string(stretch - 1, 'x') + "\r\n" + routeLine("EDDF", "EDDM", "R"), u"", u"EDDM",
            { routeEntry("R") }, 1 },
        SearchCase { "CrAtTheEndOfAStretchEndsOneLine",
            std::string(stretch - 1, 'x') + "\r" + routeLine("EDDF", "EDDM", "R"), u"EDDF", u"EDDM",
            { routeEntry("R") }, 1 },
        SearchCase { "LastLineWithoutLineEnd", withLineEnd(routeLine("EDDF", "EDDM", "R"), ""),
            u"EDDF", u"EDDM", { routeEntry("R") }, 1 },
        SearchCase { "ByteOrderMarkBeforeTheFirstLine",
            "\xEF\xBB\xBF" + routeLine("EDDF", "EDDM", "R"), u"EDDF", u"EDDM", { routeEntry("R") },
            1 },
        SearchCase { "Windows1252AndUtf8Routes",
            routeLine("EDDF", "EDDM", "\xC9T\xC9") + routeLine("EDDF", "EDDM", "\xC3\x89T\xC3\x89"),
            u"EDDF", u"EDDM", { routeEntry("\u00C9T\u00C9"), routeEntry("\u00C9T\u00C9") }, 2 },
        SearchCase { "ControlCharactersReadAsSpacesTabKept",
            routeLine("EDDF", "EDDM",
                "A\x01"
                "B\tC\x7F"
                "D\0E"s),
            u"EDDF", u"EDDM", { routeEntry("A B\tC D E") }, 1 },
        SearchCase { "NulInColumnOne", withColumnOne("\0"s, routeLine("EDDF", "EDDM", "R")),
            u"EDDF", u"EDDM", { routeEntry("R") }, 1 },
        SearchCase { "Utf8CharacterInColumnOne",
            withColumnOne("\xC3\xA9", routeLine("EDDF", "EDDM", "R")), u"EDDF", u"EDDM",
            { routeEntry("R") }, 1 },
        SearchCase { "Windows1252CharacterInColumnOne",
            withColumnOne("\xE9", routeLine("EDDF", "EDDM", "R")), u"EDDF", u"EDDM",
            { routeEntry("R") }, 1 },
        SearchCase { "InvalidUtf8LaterInTheLineMovesItsFirstColumns",
            "\xC3\xA9"
            "EDDF,EDDM , 250   350,,  R\xFF\r\n",
            u"EDDF", u"EDDM", {}, 0 },
        SearchCase { "Utf8CharacterIsOneColumnOfAPrefixValue",
            "XEDDF,EDDM , 2\xC3\xA9"
            "0   350,,  R\r\n",
            u"EDDF", u"EDDM", { routeEntry("R", "2\u00E90") }, 1 },
        SearchCase { "CharacterBeyondSixteenBitsIsColumnOne",
            withColumnOne(grinning, routeLine("EDDF", "EDDM", "R")), u"EDDF", u"EDDM",
            { routeEntry("R") }, 1 },
        SearchCase { "CharacterBeyondSixteenBitsIsOneColumnOfAPrefixValue",
            "XEDDF,EDDM , 25" + grinning + "   350,,  R\r\n", u"EDDF", u"EDDM",
            { routeEntry("R", "25" + grinning) }, 1 },
        SearchCase { "CharactersBeyondSixteenBitsBeforeTheFourthCommaAtColumn200",
            threeCommas + std::string(174, 'y') + grinning + grinning + ",ab" + grinning
                + "ROUTE\r\n",
            u"EDDF", u"EDDM", { routeEntry(grinning + "ROUTE") }, 1 },
        SearchCase { "CharacterBeyondSixteenBitsInTheTypedOrigin",
            routeLine(grinning + "DF", "EDDM", "R") + routeLine("EDDF", "EDDM", "R2"),
            u"\U0001F600DF", u"EDDM", { routeEntry("R") }, 1 }),
    testing::CaseName {});

// Lines whose first columns are plain ASCII are tested on their bytes: what
// reads differently as text must still count as it reads. A long last line
// lets the bytes of the first be looked at in one go.
const std::string longLastLine = std::string("X") + std::string(40, 'x') + "\r\n";

// A control character or DEL reads as a blank, so it is trimmed around a destination and matches a
// typed blank in an origin. A tab is kept, so "\tEDDM" is not EDDM. Three rows expect no entry but
// one pump, since one line passes the origin test; in OriginOfFortyCharacters that is the line
// with 40 A, not the one with 39.
INSTANTIATE_TEST_SUITE_P(FirstColumns, RouteSearchTest,
    ::testing::Values(SearchCase { "ControlCharacterBeforeTheDestinationReadsAsASpace",
                          "XEDDF,\x01"
                          "EDDM , 250   350,,  R\r\n"
                              + longLastLine,
                          u"", u"EDDM", { routeEntry("R") }, 1 },
        SearchCase { "ControlCharacterAmongTheOriginColumnsReadsAsASpace",
            "X\x1F"
            "AAA\r\n"
                + longLastLine,
            u" AAA", u"", {}, 1 },
        SearchCase { "DeleteInTheDestinationReadsAsASpace",
            "XEDDF,EDDM\x7F , 250   350,,  R\r\n" + longLastLine, u"", u"EDDM", { routeEntry("R") },
            1 },
        SearchCase { "TabBeforeTheDestinationStays",
            "XEDDF,\tEDDM , 250   350,,  R\r\n" + longLastLine, u"", u"EDDM", {}, 1 },
        SearchCase { "NonAsciiAfterTheDestinationChangesNothing",
            routeLine("EDDF", "EDDM", "R") + "XEDDF,EDDM , 250   350,\xC9,  R\r\n" + longLastLine,
            u"", u"EDDM", { routeEntry("R"), routeEntry("R") }, 2 },
        SearchCase { "OriginOfFortyCharacters",
            std::string("X") + std::string(40, 'A') + ",EDDM\r\nX" + std::string(39, 'A') + "\r\n"
                + longLastLine,
            Text(40, u'A'), u"", {}, 1 }),
    testing::CaseName {});

// Lines longer than the scan keeps as text: tested on their first bytes as a
// partial line, skipped when they cannot match, read whole when they may;
// by an origin that skips lines and by an empty one.
const std::string longRoute = std::string(100000, 'r') + "END";
const std::string longRest = std::string(100000, 'x');

// A match on a line's first bytes is not final: in InvalidUtf8FarAwayMovesTheFirstColumns EDDF
// seems to start at column 2, until the \xFF over 100,000 bytes on makes the line read byte by
// byte and moves EDDF to column 3. That line gives neither entry nor pump. In
// DestinationsCodeAsTheOriginIsPassedOver the second line holds EDDM only as its origin, after
// neither a comma nor a blank, so it is not counted.
INSTANTIATE_TEST_SUITE_P(LongLines, RouteSearchTest,
    ::testing::Values(
        SearchCase { "MatchingLineGivesItsWholeEntry", routeLine("EDDF", "EDDM", longRoute),
            u"EDDF", u"EDDM", { routeEntry(longRoute) }, 1 },
        SearchCase { "MatchingLineByEveryOrigin",
            routeLine("LFPG", "EGLL", "R1") + routeLine("EDDF", "EDDM", longRoute), u"", u"EDDM",
            { routeEntry(longRoute) }, 1 },
        SearchCase { "LineWhoseDestinationFailsIsSkipped",
            routeLine("EDDF", "EGLL", longRoute) + routeLine("EDDF", "EDDM", "R"), u"", u"EDDM",
            { routeEntry("R") }, 1 },
        SearchCase { "DestinationsCodeAsTheOriginIsPassedOver",
            routeLine("EDDM", "EDDM", "R") + routeLine("EDDM", "EGLL", longRoute), u"", u"EDDM",
            { routeEntry("R") }, 1 },
        SearchCase { "LineWhoseOriginFailsIsSkipped",
            routeLine("LFPG", "EDDM", longRoute) + routeLine("EDDF", "EDDM", "R"), u"EDDF", u"EDDM",
            { routeEntry("R") }, 1 },
        SearchCase { "Utf8InColumnOne",
            "\xC3\xA9"
            "EDDF,EDDM , 250   350,,  R"
                + longRest + "\r\n",
            u"", u"EDDM", { routeEntry("R" + longRest) }, 1 },
        SearchCase { "InvalidUtf8FarAwayMovesTheFirstColumns",
            "\xC3\xA9"
            "EDDF,EDDM , 250   350,,  R"
                + longRest + "\xFF\r\n" + routeLine("EDDF", "EDDM", "R2"),
            u"EDDF", u"EDDM", { routeEntry("R2") }, 1 },
        SearchCase { "LastLineWithoutLineEnd",
            withLineEnd(routeLine("EDDF", "EDDM", longRoute), ""), u"EDDF", u"EDDM",
            { routeEntry(longRoute) }, 1 }),
    testing::CaseName {});

// Memory runs out in one of two ways. A row uses one and turns the other off, with 0 for the
// append or no value for the allocation.
struct OutOfMemoryCase {
    const char* name;
    std::string file;
    // The appendRoute call that finds no memory left, if any.
    int appendWithoutMemory;
    // The largest allocation that succeeds, if limited.
    std::optional<std::size_t> largestAllocation;
};

class OutOfMemoryTest : public ::testing::TestWithParam<OutOfMemoryCase> { };

// Memory that runs out in the window's list or in making an entry stops the
// search: the routes listed so far stay, and the hint says how many there are.
TEST_P(OutOfMemoryTest, StopsTheSearchKeepingTheRoutesListed)
{
    const OutOfMemoryCase& c = GetParam();
    // The row's line comes third, behind two that must be listed. R3 would match too, so its
    // absence shows that the search stops and does not just pass over the line it could not list.
    ScriptedRuntime runtime(routeLine("EDDF", "EDDM", "R1") + routeLine("EDDF", "EDDM", "R2")
        + c.file + routeLine("EDDF", "EDDM", "R3"));
    MainForm form(runtime.services(), testing::pumpAfterEveryMatch());
    runtime.fields().type(Airport::Origin, u"EDDF");
    runtime.fields().type(Airport::Destination, u"EDDM");
    if (c.appendWithoutMemory > 0) {
        runtime.runOutOfMemoryOn("appendRoute", c.appendWithoutMemory);
    }
    {
        // The limit lives in this block only, so the set-up before and the checks after it
        // allocate freely, while whatever the query itself allocates falls under it.
        std::optional<testing::AllocationLimit> limit;
        if (c.largestAllocation) {
            limit.emplace(*c.largestAllocation);
        }
        form.getRoute();
    }

    // The parentheses around the vector keep the commas of its braced list from splitting the
    // macro's arguments.
    EXPECT_EQ(testing::utf8(runtime.routeList().entries()),
        (std::vector<std::string> { routeEntry("R1"), routeEntry("R2") }));
    EXPECT_EQ(runtime.hint().text(), u"Not enough memory to list every route: 2 listed");
    EXPECT_EQ(runtime.routeList().listDescription(),
        u"2 routes: Not enough memory to list every route: 2 listed");
    EXPECT_FALSE(runtime.routeFile().isOpen());
}

// A limit must stop the third line but leave room for R1 and R2 to be read and listed. In the last
// row the route has stretchSize / 2 characters; as Text, at two bytes a character, it needs at
// least stretchSize bytes, twice the limit.
INSTANTIATE_TEST_SUITE_P(Places, OutOfMemoryTest,
    ::testing::Values(
        OutOfMemoryCase { "TheListCannotTakeTheEntry", routeLine("EDDF", "EDDM", "R"), 3, {} },
        OutOfMemoryCase { "AnEntryLongerThanAStretch",
            routeLine("EDDF", "EDDM", std::string(2 * RouteScan::stretchSize, 'r')), 0,
            RouteScan::stretchSize },
        OutOfMemoryCase { "ALineShorterThanAStretch",
            routeLine("EDDF", "EDDM", std::string(RouteScan::stretchSize / 2, 'r')), 0,
            RouteScan::stretchSize / 2 }),
    testing::CaseName {});

} // namespace
} // namespace kelvaro
