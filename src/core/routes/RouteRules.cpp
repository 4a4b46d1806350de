#include "core/routes/RouteRules.h"

namespace kelvaro {

EntryStart entryStart(TextView line)
{
    const std::ptrdiff_t w4 = commaColumn(line, 4, 200);
    const std::ptrdiff_t w2 = commaColumn(line, 2, 200);
    EntryStart start;
    start.prefix += piece(line, w2 + 2, 3);
    start.prefix += u",";
    start.prefix += piece(line, w2 + 8, 3);
    start.prefix += u" / ";
    start.routeTextAt = unitAfterColumns(line, 0, static_cast<std::size_t>(w4 + 2));
    return start;
}

ListEntry listEntry(TextView line)
{
    EntryStart start = entryStart(line);
    const TextView routeText = line.substr(start.routeTextAt);
    Text entry;
    entry.reserve(start.prefix.size() + routeText.size());
    entry += start.prefix;
    entry += routeText;
    return { std::move(entry), start.prefix.size() };
}

} // namespace kelvaro
