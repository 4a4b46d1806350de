#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kelvaro {

// What a scan looks for at each place: three bytes, each at its offset after
// the place. The few places found are then checked one by one; most bytes
// are skipped without a look.
struct ScanPattern {
    std::array<std::size_t, 3> offsets {};
    std::array<char, 3> bytes {};

    // How many bytes after a place the pattern looks at.
    std::size_t reach() const
    {
        return offsets[2];
    }
    // Whether the pattern's bytes stand after place, whose reach lies in bounds.
    bool standsAt(const char* place) const
    {
        return place[offsets[0]] == bytes[0] && place[offsets[1]] == bytes[1]
            && place[offsets[2]] == bytes[2];
    }
};

// The places where text may begin.
ScanPattern textPattern(std::string_view text);

// Scans 64 places a step from from on, as long as a step's places and the
// bytes the pattern looks at after them lie before end. Returns the first
// step that has places, with bit i of places set for the place at step + i,
// or where it stopped, with places 0: the caller looks at what is left.
using PatternScan = const char* (*)(const char* from, const char* end, const ScanPattern& pattern,
    std::uint64_t& places);

// The fastest scan this processor has.
PatternScan fastestPatternScan();

// Every scan this processor has, the plain one (which leaves every place to
// the caller) first: for the tests that hold each against the plain one.
std::vector<PatternScan> everyPatternScan();

} // namespace kelvaro
