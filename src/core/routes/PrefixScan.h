#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace kelvaro {

// Looks for the places where a line could begin with a prefix after its
// first byte: where the prefix's first, second and last bytes stand as they
// would after a byte at the place, or where the byte at the place is not
// ASCII (it may start a character of several bytes). The few places found
// are then checked one by one; most lines are passed over without a look.
//
// Scans 64 places a step from from on, as long as a step's places and the
// bytes after them (prefix.size() more) lie before end. Returns the first
// step that has places, with bit i of places set for the place at step + i,
// or where it stopped, with places 0: the caller looks at what is left.
using PrefixScan = const char* (*)(const char* from, const char* end, std::string_view prefix,
    std::uint64_t& places);

// The fastest scan this processor has.
PrefixScan fastestPrefixScan();

// Every scan this processor has, the plain one (which leaves every place to
// the caller) first: for the tests that hold each against the plain one.
std::vector<PrefixScan> everyPrefixScan();

} // namespace kelvaro
