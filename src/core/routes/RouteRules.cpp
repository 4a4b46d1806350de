#include "core/routes/RouteRules.h"

namespace kelvaro {

ListEntry listEntry(TextView line)
{
    const std::ptrdiff_t w4 = commaColumn(line, 4, 200);
    const std::ptrdiff_t w2 = commaColumn(line, 2, 200);
    const TextView routeText = piece(line, w4 + 3, std::ssize(line));
    Text entry;
    entry.reserve(10 + routeText.size());
    entry += piece(line, w2 + 2, 3);
    entry += u",";
    entry += piece(line, w2 + 8, 3);
    entry += u" / ";
    const std::size_t routeTextAt = entry.size();
    entry += routeText;
    return { std::move(entry), routeTextAt };
}

} // namespace kelvaro
