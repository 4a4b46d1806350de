#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelvaro::testing {

// A route-file line, CRLF included, whose two prefix values and route text
// sit where the search takes them: "X" origin "," destination " , " first
// "   " second ",,  " route.
std::string routeLine(std::string_view origin, std::string_view destination, std::string_view route,
    std::string_view first = "250", std::string_view second = "350");

// The list entry that routeLine gives with the same values.
std::string routeEntry(
    std::string_view route, std::string_view first = "250", std::string_view second = "350");

// The units as UTF-16 bytes in the given byte order.
std::string utf16Bytes(std::u16string_view units, bool bigEndian);

// A UTF-8 route file as UTF-16 in the given byte order, its byte-order mark
// first (in place of a UTF-8 one); nothing when the bytes are not UTF-8.
std::optional<std::string> asUtf16(std::string_view utf8File, bool bigEndian);

} // namespace kelvaro::testing
