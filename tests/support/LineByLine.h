#pragma once

#include "core/text/Text.h"

#include <string_view>
#include <vector>

namespace kelvaro::testing {

// The lines of route-file bytes the plain way: split at every CRLF, LF and
// lone CR, after a UTF-8 byte-order mark at the start when withMark is set.
std::vector<std::string_view> linesOf(std::string_view bytes, bool withMark = true);

// The lines that match origin and destination when each is read as text and
// tested on its own: their bytes and their text. With withMark, bytes that
// start with a UTF-16 byte-order mark are read as UTF-16.
struct MatchingLine {
    std::string_view bytes;
    Text text;
};
std::vector<MatchingLine> matchingLines(
    std::string_view bytes, TextView origin, TextView destination, bool withMark = true);

// The texts of the entries that the route rules give when every line is read
// as text and tested one by one.
std::vector<Text> entriesLineByLine(
    std::string_view bytes, TextView origin, TextView destination, bool withMark = true);

} // namespace kelvaro::testing
