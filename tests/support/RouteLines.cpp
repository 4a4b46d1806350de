#include "support/RouteLines.h"

namespace kelvaro::testing {

std::string routeLine(std::string_view origin, std::string_view destination, std::string_view route,
    std::string_view first, std::string_view second)
{
    std::string line = "X";
    line.append(origin).append(",").append(destination).append(" , ");
    line.append(first).append("   ").append(second).append(",,  ").append(route);
    return line + "\r\n";
}

std::string routeEntry(std::string_view route, std::string_view first, std::string_view second)
{
    std::string entry(first);
    entry.append(",").append(second).append(" / ").append(route);
    return entry;
}

} // namespace kelvaro::testing
