#pragma once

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

} // namespace kelvaro::testing
