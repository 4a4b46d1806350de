#include "core/routes/RouteRules.h"

#include <algorithm>

namespace kelvaro {

namespace {

// The characters from column s on, at most n, of a line whose columns there
// are single code units.
TextView pieceOfUnits(TextView line, std::ptrdiff_t s, std::size_t n)
{
    const auto start = std::min(line.size(), static_cast<std::size_t>(s - 1));
    return line.substr(start, n);
}

} // namespace

// Most lines have no surrogate in the columns looked at: their columns are
// then found by unit, without counting characters.
EntryStart entryStart(TextView line)
{
    EntryStart start;
    if (!hasSurrogate(line.substr(0, std::min(line.size(), columnsOfEntryStart)))) {
        const std::ptrdiff_t w4 = commaColumnOfUnits(line, 4, 200);
        const std::ptrdiff_t w2 = commaColumnOfUnits(line, 2, 200);
        start.firstValue = pieceOfUnits(line, w2 + 2, 3);
        start.secondValue = pieceOfUnits(line, w2 + 8, 3);
        start.routeTextAt = std::min(line.size(), static_cast<std::size_t>(w4 + 2));
    } else {
        const std::ptrdiff_t w4 = commaColumn(line, 4, 200);
        const std::ptrdiff_t w2 = commaColumn(line, 2, 200);
        start.firstValue = piece(line, w2 + 2, 3);
        start.secondValue = piece(line, w2 + 8, 3);
        start.routeTextAt = unitAfterColumns(line, 0, static_cast<std::size_t>(w4 + 2));
    }
    return start;
}

ListEntry listEntry(TextView line)
{
    const EntryStart start = entryStart(line);
    const TextView routeText = line.substr(start.routeTextAt);
    Text entry;
    entry.reserve(start.prefixSize() + routeText.size());
    start.appendPrefix(entry);
    entry += routeText;
    return { std::move(entry), start.prefixSize() };
}

} // namespace kelvaro
