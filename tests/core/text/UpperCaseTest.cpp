/*
 * Checks that upperCase changes letters without changing the length of the text, beyond ASCII too.
 */
#include "core/text/UpperCase.h"
#include "core/text/Utf8.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace kelvaro {
namespace {

struct UpperCaseCase {
    const char* name;
    Text text;
    Text expected;
};

class UpperCaseTest : public ::testing::TestWithParam<UpperCaseCase> { };

TEST_P(UpperCaseTest, GivesEachLetterItsCapitalOneForOne)
{
    // Both sides are turned into UTF-8, so a failure prints readable text.
    EXPECT_EQ(toUtf8(upperCase(GetParam().text)), toUtf8(GetParam().expected));
}

// Sharp s and the fi ligature would become two letters each, SS and FI, so they stay as they are.
INSTANTIATE_TEST_SUITE_P(Letters, UpperCaseTest,
    ::testing::Values(UpperCaseCase { "Ascii", u"eddf 09,-x", u"EDDF 09,-X" },
        UpperCaseCase { "BeyondAscii", u"\u00e9dd\u00f6 \u0111", u"\u00c9DD\u00d6 \u0110" },
        UpperCaseCase { "SharpSKeepsItsLength", u"stra\u00dfe", u"STRA\u00dfE" },
        UpperCaseCase { "LigatureKeepsItsLength", u"\ufb01x", u"\ufb01X" },
        UpperCaseCase { "Empty", u"", u"" }),
    testing::CaseName {});

} // namespace
} // namespace kelvaro
