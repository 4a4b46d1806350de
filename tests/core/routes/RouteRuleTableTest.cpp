// The route rules as a table of plain lines, each given as text without its
// line end: which lines match the typed codes, what destination a line holds,
// and what list entry it gives.
#include "core/routes/RouteRules.h"
#include "core/text/Utf8.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kelvaro {
namespace {

Text repeated(std::size_t count, char16_t character)
{
    return Text(count, character);
}

// The last column is the last one searched, counting from 1. The expected column is one past it
// when the wanted comma is not found.
struct CommaCase {
    const char* name;
    Text line;
    int wanted;
    std::ptrdiff_t lastColumn;
    std::ptrdiff_t column;
};

class CommaColumnTest : public ::testing::TestWithParam<CommaCase> { };

TEST_P(CommaColumnTest, FindsTheWantedCommaWithinTheColumnsOrOnePastThem)
{
    const CommaCase& c = GetParam();
    EXPECT_EQ(commaColumn(TextView(c.line), c.wanted, c.lastColumn), c.column);
}

// The commas of the first line stand at columns 6 and 12. Searching for the second up to column 11
// also gives 12, as one past the end, so a result beyond the last column says nothing about what
// stands there.
INSTANTIATE_TEST_SUITE_P(Limits, CommaColumnTest,
    ::testing::Values(CommaCase { "FirstComma", u"XEDDF,EDDM ,", 1, 20, 6 },
        CommaCase { "SecondComma", u"XEDDF,EDDM ,", 2, 20, 12 },
        CommaCase { "CommaInTheLastColumnCounts", u"XEDDF,EDDM ,", 2, 12, 12 },
        CommaCase { "CommaOnePastTheLastColumnDoesNot", u"XEDDF,EDDM ,", 2, 11, 12 },
        CommaCase { "TooFewCommas", u"XEDDF,EDDM ,", 3, 20, 21 },
        CommaCase { "LineShorterThanTheColumns", u"X,", 1, 200, 2 },
        CommaCase { "EmptyLine", u"", 1, 20, 21 },
        CommaCase { "CommaInColumnOneCounts", u",,", 2, 20, 2 }),
    testing::CaseName {});

// No value and an empty text are different results: a line without a destination does not match
// even an empty typed code, while an empty destination does.
struct DestinationCase {
    const char* name;
    Text line;
    std::optional<Text> destination;
};

class LineDestinationTest : public ::testing::TestWithParam<DestinationCase> { };

TEST_P(LineDestinationTest, TakesTheTextBetweenTheFirstTwoCommasWithinColumns1To20)
{
    const DestinationCase& c = GetParam();
    const std::optional<TextView> destination = lineDestination(TextView(c.line));
    // This has to stop the test on a difference, as the expected value is read below without
    // another check.
    ASSERT_EQ(destination.has_value(), c.destination.has_value());
    if (destination) {
        EXPECT_EQ(toUtf8(Text(*destination)), toUtf8(*c.destination));
    }
}

// The text runs from after the first comma to two columns before the second, so "XEDDF,EDDM,"
// loses its M unless a space stands before the comma. A second comma missing from columns 1 to 20
// counts as column 21, which ends the text at column 19: EDDM in columns 17 to 20 becomes EDD. A
// single comma at 19 then leaves a gap of 2 and an empty text, while one at 20 leaves a gap of 1
// and none.
INSTANTIATE_TEST_SUITE_P(Cut, LineDestinationTest,
    ::testing::Values(DestinationCase { "SpaceBeforeTheSecondComma", u"XEDDF,EDDM , 250", u"EDDM" },
        DestinationCase { "UpToTheSecondCommaLosesItsLastCharacter", u"XEDDF,EDDM, 250", u"EDD" },
        DestinationCase { "SpacesAroundAreTrimmed", u"XEDDF,  EDDM   , 250", u"EDDM" },
        DestinationCase { "TabsAreNotTrimmed", u"XEDDF,\tEDDM , 250", u"\tEDDM" },
        DestinationCase {
            "SecondCommaAtColumn20", u"XEDDF,EDDM" + repeated(9, u' ') + u", 250", u"EDDM" },
        DestinationCase { "SecondCommaAtColumn21EndsAtColumn19",
            u"XEDDF,EDDM" + repeated(10, u' ') + u", 250", u"EDDM" },
        DestinationCase {
            "NoSecondCommaEndsAtColumn19", u"XEDDF," + repeated(10, u' ') + u"EDDM", u"EDD" },
        DestinationCase {
            "EndingAtColumn19", u"XEDDF," + repeated(9, u' ') + u"EDDM , 250", u"EDDM" },
        DestinationCase { "OneColumnBetweenTheCommasIsEmpty", u"XEDDF, , 250", u"" },
        DestinationCase { "OneCharacterBetweenTheCommasIsEmpty", u"XEDDF,Q, 250", u"" },
        DestinationCase { "CommasSideBySideGiveNone", u"XEDDF,, 250", std::nullopt },
        DestinationCase { "NoCommaInColumns1To20GivesNone",
            u"XEDDF" + repeated(20, u'y') + u",EDDM ,", std::nullopt },
        DestinationCase { "SingleCommaAtColumn20GivesNone",
            u"XEDDF" + repeated(14, u'y') + u",EDDM , 250", std::nullopt },
        DestinationCase { "SingleCommaAtColumn19GivesAnEmptyOne",
            u"XEDDF" + repeated(13, u'y') + u",EDDM , 250", u"" },
        DestinationCase { "ShortLineAfterTheFirstComma", u"XEDDF,ED", u"ED" },
        DestinationCase { "EmptyLine", u"", std::nullopt }),
    testing::CaseName {});

struct MatchCase {
    const char* name;
    Text line;
    // As the search takes them: in capitals.
    Text origin;
    // Compared as typed: blanks are trimmed from the line's destination but not from this one, so
    // " EDDM" finds no match.
    Text destination;
    // The value origin means that the origin alone matched; a line whose origin fails is none,
    // whatever its destination.
    LineMatch match;
};

class MatchLineTest : public ::testing::TestWithParam<MatchCase> { };

// A line whose first columns are plain ASCII is decided on its bytes too,
// with the same result.
TEST_P(MatchLineTest, DecidesByTheOriginFromColumn2ThenByTheDestination)
{
    const MatchCase& c = GetParam();
    EXPECT_EQ(matchLine(TextView(c.line), c.origin, c.destination), c.match);
    const std::string bytes = toUtf8(c.line);
    // A line such as the one with the non-ASCII origin has no plain form, so only its result as
    // text is checked.
    if (const auto plain = plainColumns(bytes, columnsTested(c.origin))) {
        EXPECT_EQ(matchLine(*plain, c.origin, c.destination), c.match) << "as plain columns";
    }
}

// The commas stand at columns 6, 12, 23 and 24, the values at 14 to 16 and 20 to 22, and the route
// text starts at 27.
const Text line = u"XEDDF,EDDM , 250   350,,  R";

// The origin is compared over its own length only, so ED matches EDDF, and "EDDF," runs on into
// the comma at column 6. With an origin of forty characters the first comma comes at column 42,
// beyond the 20 columns searched for a destination, so only the origin can match. Case is not
// evened out for the file's text.
INSTANTIATE_TEST_SUITE_P(Codes, MatchLineTest,
    ::testing::Values(MatchCase { "BothCodes", line, u"EDDF", u"EDDM", LineMatch::both },
        MatchCase { "OtherDestination", line, u"EDDF", u"EDDK", LineMatch::origin },
        MatchCase { "OtherOrigin", line, u"LFPG", u"EDDM", LineMatch::none },
        MatchCase { "ShorterOriginIsAPrefix", line, u"ED", u"EDDM", LineMatch::both },
        MatchCase { "EmptyOriginPassesEveryLine", line, u"", u"EDDM", LineMatch::both },
        MatchCase { "EmptyOriginAndOtherDestination", line, u"", u"EGLL", LineMatch::origin },
        MatchCase { "ColumnOneTakesNoPart", u"EDDF,EDDM , 250", u"EDDF", u"EDDM", LineMatch::none },
        MatchCase { "OriginRunningIntoTheComma", line, u"EDDF,", u"EDDM", LineMatch::both },
        MatchCase { "LowerCaseInTheFileNeverMatches", u"Xeddf,EDDM , 250", u"EDDF", u"EDDM",
            LineMatch::none },
        MatchCase { "LowerCaseDestinationInTheFile", u"XEDDF,eddm , 250", u"EDDF", u"EDDM",
            LineMatch::origin },
        MatchCase { "SpacesTypedInTheOriginAreSearchedFor", u"X EDDF,EDDM , 250", u" EDDF", u"EDDM",
            LineMatch::both },
        MatchCase {
            "SpacesTypedInTheDestinationMatter", line, u"EDDF", u" EDDM", LineMatch::origin },
        MatchCase { "SpacesAroundTheLinesDestinationDoNot", u"XEDDF,  EDDM   , 250", u"EDDF",
            u"EDDM", LineMatch::both },
        MatchCase {
            "NonAsciiOrigin", u"X\u00C9DDF,EDDM , 250", u"\u00C9DDF", u"EDDM", LineMatch::both },
        MatchCase { "OriginOfFortyCharacters", u"X" + repeated(40, u'A') + u",EDDM ,",
            repeated(40, u'A'), u"EDDM", LineMatch::origin },
        MatchCase { "DestinationPastColumn19IsCut", u"XEDDF," + repeated(10, u' ') + u"EDDM ,",
            u"EDDF", u"EDDM", LineMatch::origin }),
    testing::CaseName {});

// "XEDD" has three characters from column 2 on, too few for EDDF. The empty line passes an empty
// origin but has no commas and so no destination, which keeps it at origin; "XEDDF, ," has an
// empty destination and gives both.
INSTANTIATE_TEST_SUITE_P(ShortLines, MatchLineTest,
    ::testing::Values(MatchCase { "ShorterThanTheOrigin", u"XEDD", u"EDDF", u"", LineMatch::none },
        MatchCase { "OneColumn", u"X", u"EDDF", u"", LineMatch::none },
        MatchCase { "EmptyWithEmptyCodes", u"", u"", u"", LineMatch::origin },
        MatchCase { "OriginOnly", u"XEDDF", u"EDDF", u"", LineMatch::origin },
        MatchCase { "EmptyDestinationBetweenCommas", u"XEDDF, ,", u"EDDF", u"", LineMatch::both }),
    testing::CaseName {});

// The route text is the end of the entry, after the " / " that closes the prefix. It is checked
// apart from the whole because it may hold commas and slashes itself.
struct EntryCase {
    const char* name;
    Text line;
    Text entry;
    Text routeText;
};

class ListEntryTest : public ::testing::TestWithParam<EntryCase> { };

TEST_P(ListEntryTest, JoinsThePrefixValuesAndTheRouteText)
{
    const EntryCase& c = GetParam();
    const ListEntry entry = listEntry(c.line);
    EXPECT_EQ(toUtf8(entry.text), toUtf8(c.entry));
    EXPECT_EQ(toUtf8(Text(entry.routeText())), toUtf8(c.routeText));
}

// Up to the third comma, at column 23; the fourth is the case's.
const Text threeCommas = u"XEDDF,EDDM , 250   350,";

// The route text starts three columns after the fourth comma, skipping two characters whatever
// they are: with the comma at column 200, "ab" is dropped and ROUTE starts at 203. When columns 1
// to 200 hold no fourth comma, it counts as column 201 and the text starts at 204. That is why a
// comma at exactly 204 becomes the first character of the route text.
INSTANTIATE_TEST_SUITE_P(Columns, ListEntryTest,
    ::testing::Values(EntryCase { "FullPrefix", line, u"250,350 / R", u"R" },
        EntryCase { "BlanksOfTheRouteTextKept", u"XEDDF,EDDM , 250   350,,    R  ",
            u"250,350 /   R  ", u"  R  " },
        EntryCase { "CommasAndSlashesOfTheRouteTextKept", u"XEDDF,EDDM , 250   350,,  A,B / C",
            u"250,350 / A,B / C", u"A,B / C" },
        EntryCase { "SecondCommaPastColumn20StillGivesThePrefix",
            u"XEDDF,EDDM" + repeated(10, u' ') + u", 250   350,,  R", u"250,350 / R", u"R" },
        EntryCase { "FourthCommaAtColumn200", threeCommas + repeated(176, u'y') + u",abROUTE",
            u"250,350 / ROUTE", u"ROUTE" },
        EntryCase { "FourthCommaPastColumn200RouteFromColumn204",
            threeCommas + repeated(180, u'y') + u",  ROUTE", u"250,350 / ,  ROUTE", u",  ROUTE" },
        EntryCase { "FewerThanFourCommasRouteFromColumn204",
            u"XEDDF,EDDM , 250   350" + repeated(181, u'y') + u"ROUTE", u"250,350 / ROUTE",
            u"ROUTE" },
        EntryCase { "LineOver1000Characters", line + repeated(1500, u'r'),
            u"250,350 / R" + repeated(1500, u'r'), u"R" + repeated(1500, u'r') }),
    testing::CaseName {});

// Values that the line is too short for are cut or left empty, but the comma and the slash of the
// prefix stay. In "XEDDF,EDDM , 25" the first value has only columns 14 and 15, which gives "25, /
// ".
INSTANTIATE_TEST_SUITE_P(ShortLines, ListEntryTest,
    ::testing::Values(
        EntryCase { "EndingAfterTheSecondValue", u"XEDDF,EDDM , 250   350", u"250,350 / ", u"" },
        EntryCase { "ShortSecondValue", u"XEDDF,EDDM , 250   3", u"250,3 / ", u"" },
        EntryCase { "ShortFirstValue", u"XEDDF,EDDM , 25", u"25, / ", u"" },
        EntryCase { "EndingAtTheSecondComma", u"XEDDF,EDDM ,", u", / ", u"" },
        EntryCase { "EmptyLine", u"", u", / ", u"" }),
    testing::CaseName {});

} // namespace
} // namespace kelvaro
