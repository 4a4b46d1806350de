/*
 * Checks piece, which cuts columns out of a text, and trimmed, which strips spaces from its ends.
 * Columns count from 1, and a surrogate pair is one column. A piece that reaches past the end is
 * cut short or empty, while a start below 1 or a negative length throws.
 */
#include "core/text/TextOperations.h"
#include "core/text/RuntimeError.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace kelvaro {
namespace {

struct PieceCase {
    const char* name;
    Text text;
    std::ptrdiff_t start;
    std::ptrdiff_t length;
    Text expected;
};

class PieceTest : public ::testing::TestWithParam<PieceCase> { };

TEST_P(PieceTest, TakesColumnsFromStartCutAtTheEnd)
{
    const PieceCase& c = GetParam();
    EXPECT_EQ(piece(c.text, c.start, c.length), c.expected);
}

// The text a, U+1F600, b has four units but three columns, so column 2 is both units of the pair.
// A lone surrogate takes one column and does not draw in the letter after it.
INSTANTIATE_TEST_SUITE_P(Columns, PieceTest,
    ::testing::Values(PieceCase { "Inside", u"EDDF,EDDM", 6, 4, u"EDDM" },
        PieceCase { "FromColumnOne", u"EDDF", 1, 2, u"ED" },
        PieceCase { "CutAtTheEnd", u"EDDF", 3, 100, u"DF" },
        PieceCase { "LastColumn", u"EDDF", 4, 1, u"F" },
        PieceCase { "JustPastTheEnd", u"EDDF", 5, 3, u"" },
        PieceCase { "FarPastTheEnd", u"EDDF", 1000, 3, u"" },
        PieceCase { "NothingWanted", u"EDDF", 2, 0, u"" },
        PieceCase { "EmptyText", u"", 1, 4, u"" },
        PieceCase { "CharacterBeyondSixteenBitsIsOneColumn", u"a\U0001F600b", 2, 1, u"\U0001F600" },
        PieceCase { "ColumnsAfterACharacterBeyondSixteenBits", u"\U0001F600\U0001F601bc", 2, 2,
            u"\U0001F601b" },
        PieceCase { "UnpairedSurrogateIsOneColumn",
            u"a\xD800"
            u"bc",
            2, 2,
            u"\xD800"
            u"b" }),
    testing::CaseName {});

TEST(PieceFailureTest, StartBeforeColumnOneOrNegativeLengthFails)
{
    EXPECT_THROW(piece(u"EDDF", 0, 1), RuntimeError);
    EXPECT_THROW(piece(u"EDDF", 1, -1), RuntimeError);
    // Start 5 alone would give an empty text, so this shows that the length is checked even when
    // nothing could be taken.
    EXPECT_THROW(piece(u"", 5, -1), RuntimeError);
}

struct TrimmedCase {
    const char* name;
    Text text;
    Text expected;
};

class TrimmedTest : public ::testing::TestWithParam<TrimmedCase> { };

TEST_P(TrimmedTest, RemovesOnlySpacesAtBothEnds)
{
    EXPECT_EQ(trimmed(GetParam().text), GetParam().expected);
}

// Only U+0020 is removed: tabs and the no-break space U+00A0 stay, even at the ends.
INSTANTIATE_TEST_SUITE_P(Texts, TrimmedTest,
    ::testing::Values(TrimmedCase { "BothEnds", u"  EDDM ", u"EDDM" },
        TrimmedCase { "InnerSpacesStay", u" ED DM ", u"ED DM" },
        TrimmedCase { "TabsStay", u"\tEDDM\t", u"\tEDDM\t" },
        TrimmedCase { "NoBreakSpaceStays", u"\u00A0EDDM", u"\u00A0EDDM" },
        TrimmedCase { "OnlySpaces", u"    ", u"" }, TrimmedCase { "Empty", u"", u"" },
        TrimmedCase { "Untouched", u"EDDM", u"EDDM" }),
    testing::CaseName {});

} // namespace
} // namespace kelvaro
