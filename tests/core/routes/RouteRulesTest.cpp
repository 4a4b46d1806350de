/*
 * Checks that deciding a line on its raw bytes gives the same match as decoding it to text first.
 * Random lines go through both ways and must agree wherever plainColumns accepts them; fixed lines
 * then pin down which bytes make it refuse and how far into a line it looks. The generator has a
 * fixed seed, so each run sees the same lines.
 */
#include "core/routes/RouteRules.h"
#include "core/text/LineDecoding.h"
#include "core/text/Utf8.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <string_view>

namespace kelvaro {
namespace {

// Mostly what the tested columns of route lines hold, now and then a byte
// that reads as something else as text.
constexpr std::array<std::string_view, 9> common { "E", "D", "F", "M", ",", ",", " ", "\t", "x" };
// The last of these is four bytes long but two units of UTF-16 text, so byte and text columns
// would drift apart after it.
constexpr std::array<std::string_view, 6> rare { "\x01", "\x7F", "\xC3\xA9", "\xE9", "\x80",
    "\xF0\x9F\x98\x80" };

struct RandomLines {
    std::mt19937 engine;

    // The bound must be at least 1, since 0 would wrap around to the largest value.
    std::size_t below(std::size_t bound)
    {
        return std::uniform_int_distribution<std::size_t>(0, bound - 1)(engine);
    }

    // The length counts tokens, not bytes: about one in forty is a rare one, of up to four bytes.
    // Zero tokens give an empty text.
    std::string text(std::size_t tokens)
    {
        std::string bytes;
        for (std::size_t i = 0; i < tokens; ++i) {
            bytes += below(40) == 0 ? rare[below(rare.size())] : common[below(common.size())];
        }
        return bytes;
    }
};

// Lines shorter and longer than the 32 bytes looked at in one go, whose
// origin and destination match often.
TEST(RouteRulesTest, PlainColumnsDecideAsTheLineReadAsTextDoes)
{
    RandomLines random { std::mt19937(7) };
    int plainLines = 0;
    for (int i = 0; i < 20000; ++i) {
        const std::string origin = random.below(6) == 0 ? "" : random.text(1 + random.below(4));
        const std::string destination = random.below(6) == 0 ? "" : random.text(random.below(5));
        // One token fills column 1, then half of the lines get the typed origin, so that matches
        // and misses both come up often.
        const std::string line = random.text(1) + (random.below(2) == 0 ? origin : "") + ","
            + random.text(random.below(3)) + destination + random.text(random.below(50));
        const Text typedOrigin = fromUtf8(origin);
        const Text typedDestination = fromUtf8(destination);
        const auto plain = plainColumns(line, columnsTested(typedOrigin));
        if (!plain) {
            continue;
        }
        ++plainLines;
        Text text;
        decodeLine(line, text);
        ASSERT_EQ(matchLine(*plain, typedOrigin, typedDestination),
            matchLine(TextView(text), typedOrigin, typedDestination))
            << "line \"" << line << "\", origin \"" << origin << "\", destination \"" << destination
            << "\"";
    }
    // Lines that are not plain are skipped above, so this keeps the test from passing with hardly
    // anything compared.
    EXPECT_GT(plainLines, 5000);
}

TEST(RouteRulesTest, ColumnsWithAByteThatIsNotPlainAreNotPlain)
{
    using namespace std::string_view_literals;
    // The suffix keeps the zero byte inside the last line; a plain literal would end there.
    for (const std::string_view line :
        { "XEDDF\x01"sv, "XEDDF\x7F"sv, "XED\xC3\xA9"sv, "X\xE9"sv, "XED\0F"sv }) {
        EXPECT_FALSE(plainColumns(line, 20)) << line;
        EXPECT_FALSE(plainColumns(std::string(line) + std::string(40, 'x'), 20)) << line;
    }
}

TEST(RouteRulesTest, BytesPastTheTestedColumnsDoNotMatter)
{
    const std::string tested = "XEDDF,\tEDDM ,xxxxxxx";
    const std::string line = tested + std::string(40, '\xE9');
    const auto plain = plainColumns(line, 20);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->bytes, tested);
    // Bit 0 stands for column 1, so the commas at columns 6 and 13 set bits 5 and 12. The tab at
    // column 7 is accepted as plain.
    EXPECT_EQ(plain->commas, (1U << 5) | (1U << 12));
}

} // namespace
} // namespace kelvaro
