/*
 * Builds a pool of airport codes, then writes one line per route from random picks out of it.
 * Every draw comes from a single Random with a fixed seed, passed by reference through the
 * helpers, so a draw added, removed or moved changes what comes after it. The pool's order matters
 * too, as pickAirport favours its front.
 */
#include "RouteFileGenerator.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace kelvaro {

namespace {

// splitmix64: small, fast and the same everywhere, unlike the standard distributions.
class Random {
public:
    std::uint64_t next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Gives 0 to bound - 1; bound must not be 0, as it is the divisor.
    std::size_t below(std::size_t bound)
    {
        return static_cast<std::size_t>(next() % bound);
    }
    // The top 53 bits over 2^53, which a double holds exactly, so the result is at least 0 and
    // stays below 1.
    double unit()
    {
        return static_cast<double>(next() >> 11) / 9007199254740992.0;
    }

private:
    std::uint64_t state_ = 20261218;
};

constexpr std::array bigAirports {
    "EDDF",
    "EDDM",
    "EGLL",
    "LFPG",
    "EHAM",
    "LEMD",
    "KJFK",
    "KLAX",
    "KORD",
    "KATL",
    "LIRF",
    "LOWW",
    "LSZH",
    "EKCH",
    "ESSA",
    "EDDL",
    "EDDH",
    "EDDB",
    "KSFO",
    "KDFW",
    "KDEN",
    "KBOS",
};

// Repeats are weights: "K" fills 4 of the 26 places and is drawn that much more often. A shorter
// prefix gets more random letters in airportCodes.
constexpr std::array regions {
    "ED",
    "ET",
    "EG",
    "EH",
    "EB",
    "EK",
    "ES",
    "EN",
    "EF",
    "EP",
    "EI",
    "LF",
    "LE",
    "LI",
    "LO",
    "LS",
    "LK",
    "LH",
    "LP",
    "LG",
    "K",
    "K",
    "K",
    "K",
    "C",
    "M",
};

constexpr std::array routeTypes { "TEC", "PRF", "IFR", "HIG", "LOW" };

char letter(Random& random)
{
    return static_cast<char>('A' + random.below(26));
}

// The big airports come first, where pickAirport looks most. Random codes are not checked for
// duplicates, so there may be fewer than 2,000 different ones.
std::vector<std::string> airportCodes(Random& random)
{
    std::vector<std::string> codes(bigAirports.begin(), bigAirports.end());
    while (codes.size() < 2000) {
        std::string code = regions[random.below(regions.size())];
        while (code.size() < 4) {
            code += letter(random);
        }
        codes.push_back(code);
    }
    return codes;
}

// A few airports take most of the traffic.
const std::string& pickAirport(const std::vector<std::string>& codes, Random& random)
{
    // Squaring pulls the index towards 0: with 2,000 codes, u = 0.5 gives index 500, so half the
    // picks fall in the first quarter. As u is below 1, the index stays in range.
    const double u = random.unit();
    return codes[static_cast<std::size_t>(u * u * static_cast<double>(codes.size()))];
}

std::string routeWord(Random& random)
{
    std::string word;
    if (random.below(3) == 0) {
        word += static_cast<char>("ULNMTQJV"[random.below(8)]);
        word += std::to_string(1 + random.below(999));
    } else {
        const std::size_t length = 3 + random.below(3);
        for (std::size_t i = 0; i < length; ++i) {
            word += letter(random);
        }
    }
    return word;
}

std::string routeText(Random& random)
{
    // About one text in 5,000 has 1,000 to 2,999 characters. The others have 20 to 300, and the
    // smaller of two draws makes short ones more common.
    const std::size_t length = random.below(5000) == 0
        ? 1000 + random.below(2000)
        : 20 + std::min(random.below(281), random.below(281));
    std::string text = routeWord(random);
    while (text.size() < length) {
        text += random.below(4) == 0 ? " DCT " : " ";
        text += routeWord(random);
    }
    // The loop stops at or past the length, so this only cuts, perhaps inside a word. A space left
    // at the end becomes a letter, which keeps the length.
    text.resize(length);
    if (text.back() == ' ') {
        text.back() = 'X';
    }
    return text;
}

} // namespace

void generateRouteFile(const std::filesystem::path& directory, std::uint64_t lineCount)
{
    Random random;
    const std::vector<std::string> codes = airportCodes(random);
    // Binary mode keeps each "\r\n" as written where text mode would translate the line feed.
    std::ofstream out(directory / "routes.txt", std::ios::binary);
    if (!out) {
        throw std::runtime_error("cannot write " + (directory / "routes.txt").string());
    }
    std::string line;
    for (std::uint64_t i = 0; i < lineCount; ++i) {
        const std::string& origin = pickAirport(codes, random);
        const std::string& destination = pickAirport(codes, random);
        // Adding 1000 and dropping the first digit keeps leading zeros: a draw of 7 gives "1007",
        // then "007". The range is 000 to 998.
        const std::string sequence = std::to_string(1000 + random.below(999)).substr(1);
        line = "\"" + origin + "," + destination + "\",\""
            + routeTypes[random.below(routeTypes.size())] + "\",\"" + sequence + "\",0,"
            + routeText(random) + "\r\n";
        out << line;
    }
    // A failed write leaves the stream in a failed state, so this one check also catches errors
    // from the loop.
    if (!out.flush()) {
        throw std::runtime_error("cannot write " + (directory / "routes.txt").string());
    }
}

} // namespace kelvaro
