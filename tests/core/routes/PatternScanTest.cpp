#include "core/routes/PatternScan.h"
#include "support/PatternPlaces.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace kelvaro {
namespace {

// Each scan stops at the first step that has places, with exactly those, or
// where too few bytes are left for a step.
TEST(PatternScanTest, EveryScanFindsThePlacesTheLongWayFinds)
{
    std::mt19937 engine(11);
    const std::string alphabet = "EDFM,\r\n x\x80\xC3";
    for (const PatternScan scan : everyPatternScan()) {
        for (int round = 0; round < 300; ++round) {
            std::string bytes(64 + std::uniform_int_distribution<std::size_t>(0, 400)(engine), ' ');
            // Sparse or dense places, by how often a byte is not a blank.
            const unsigned density = 1 + static_cast<unsigned>(round % 20);
            for (char& byte : bytes) {
                if (engine() % density == 0) {
                    byte = alphabet[engine() % alphabet.size()];
                }
            }
            const std::string code = round % 3 == 0 ? "E" : round % 3 == 1 ? "ED" : "EDDF";
            const ScanPattern pattern = textPattern(code);
            const auto reach = static_cast<std::ptrdiff_t>(pattern.reach());
            const char* const end = bytes.data() + bytes.size();
            const char* expected = bytes.data();
            std::uint64_t expectedPlaces = 0;
            while (end - expected >= 64 + reach
                && (expectedPlaces = placesOneByOne(expected, pattern)) == 0) {
                expected += 64;
            }
            if (end - expected < 64 + reach) {
                expectedPlaces = 0;
            }
            std::uint64_t places = 0;
            const char* step = scan(bytes.data(), end, pattern, places);
            if (scan == everyPatternScan().front()) {
                // The plain scan leaves every place to its caller.
                EXPECT_EQ(step, bytes.data());
                EXPECT_EQ(places, 0U);
                continue;
            }
            ASSERT_EQ(step - bytes.data(), expected - bytes.data()) << "round " << round;
            ASSERT_EQ(places, expectedPlaces) << "round " << round;
        }
    }
}

} // namespace
} // namespace kelvaro
