/*
 * Builds route-file lines, the list entries expected for them, and UTF-16 forms of such files, so
 * that tests need not spell out the layout. asUtf16() decodes the UTF-8 and lets utf16Bytes()
 * order the bytes of each unit.
 */
#include "support/RouteLines.h"

#include "core/text/Utf8.h"

namespace kelvaro::testing {

std::string routeLine(std::string_view origin, std::string_view destination, std::string_view route,
    std::string_view first, std::string_view second)
{
    // "EDDF", "EDDM" and "R" with the default values give "XEDDF,EDDM , 250   350,,  R" and the
    // line end.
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

std::string utf16Bytes(std::u16string_view units, bool bigEndian)
{
    std::string bytes;
    for (const char16_t unit : units) {
        const auto high = static_cast<char>(unit >> 8);
        const auto low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

std::optional<std::string> asUtf16(std::string_view utf8File, bool bigEndian)
{
    // A mark left in would decode to U+FEFF and follow the UTF-16 mark as text.
    if (utf8File.starts_with("\xEF\xBB\xBF")) {
        utf8File.remove_prefix(3);
    }
    Text units;
    if (!appendUtf8(utf8File, units)) {
        return std::nullopt;
    }
    return (bigEndian ? "\xFE\xFF" : "\xFF\xFE") + utf16Bytes(units, bigEndian);
}

} // namespace kelvaro::testing
