#pragma once

#include "core/routes/ListEntry.h"
#include "core/routes/PlainColumns.h"
#include "core/text/Text.h"
#include "core/text/TextOperations.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kelvaro {

// What a route-file line gives, decided on the line as text or on its first
// columns as plain bytes (PlainColumns): the same steps with the same result.
// Columns count characters from 1.

// The column at which the scan over columns 1 to lastColumn counts its
// wanted-th comma, or one past lastColumn when it never does. Columns past
// the end of the line hold no comma.
// The same on a line whose columns up to lastColumn are single code units.
inline std::ptrdiff_t commaColumnOfUnits(TextView line, int wanted, std::ptrdiff_t lastColumn)
{
    int commaCount = 0;
    const std::ptrdiff_t lastInLine = std::min(lastColumn, std::ssize(line));
    for (std::ptrdiff_t scanColumn = 1; scanColumn <= lastInLine; ++scanColumn) {
        if (line[static_cast<std::size_t>(scanColumn - 1)] == u',' && ++commaCount == wanted) {
            return scanColumn;
        }
    }
    return lastColumn + 1;
}

inline std::ptrdiff_t commaColumn(TextView line, int wanted, std::ptrdiff_t lastColumn)
{
    const auto lastInLine = static_cast<std::size_t>(std::min(lastColumn, std::ssize(line)));
    if (!hasSurrogate(line.substr(0, lastInLine))) {
        return commaColumnOfUnits(line, wanted, lastColumn);
    }
    int commaCount = 0;
    std::ptrdiff_t scanColumn = 1;
    for (std::size_t i = 0; i < line.size() && scanColumn <= lastColumn; ++scanColumn) {
        if (line[i] == u',' && ++commaCount == wanted) {
            return scanColumn;
        }
        i += isSurrogatePairAt(line, i) ? 2U : 1U;
    }
    return lastColumn + 1;
}

inline std::ptrdiff_t commaColumn(const PlainColumns& line, int wanted, std::ptrdiff_t lastColumn)
{
    std::uint32_t commas = line.commas;
    if (lastColumn < 32) {
        commas &= (std::uint32_t { 1 } << lastColumn) - 1;
    }
    for (int commaCount = 1; commaCount < wanted && commas != 0; ++commaCount) {
        commas &= commas - 1;
    }
    return commas != 0 ? std::countr_zero(commas) + 1 : lastColumn + 1;
}

inline TextView textOf(TextView line)
{
    return line;
}

inline std::string_view textOf(const PlainColumns& line)
{
    return line.bytes;
}

// The columns the origin and destination tests look at.
inline std::size_t columnsTested(TextView origin)
{
    return std::max<std::size_t>(20, 1 + columnCount(origin));
}

// The columns the typed origin takes. Plain columns are one code unit each:
// an origin with a character of two units passes on them by neither count.
inline std::size_t originColumns(TextView, TextView origin)
{
    return columnCount(origin);
}

inline std::size_t originColumns(const PlainColumns&, TextView origin)
{
    return origin.size();
}

// Whether the line's columns from 2 on begin with the typed origin; column 1
// takes no part.
template <typename Line> bool beginsWithOrigin(const Line& line, TextView origin)
{
    return sameText(
        piece(textOf(line), 2, static_cast<std::ptrdiff_t>(originColumns(line, origin))), origin);
}

// The text between the first two commas within columns 1 to 20, without the
// column just before the second comma, trimmed; nothing when it cannot be
// taken (fewer than two columns between the commas, or too few commas), and
// such a line matches no destination.
template <typename Line> auto lineDestination(const Line& line)
{
    using Destination = std::optional<decltype(textOf(line))>;
    const std::ptrdiff_t n1 = commaColumn(line, 1, 20);
    const std::ptrdiff_t n2 = commaColumn(line, 2, 20);
    const std::ptrdiff_t destinationLength = (n2 - 1) - (n1 + 1);
    if (destinationLength < 0) {
        return Destination {};
    }
    return Destination { trimmed(piece(textOf(line), n1 + 1, destinationLength)) };
}

enum class LineMatch { none, origin, both };

// How far a line matches the typed codes: not at all, by its origin only, or
// by origin and destination, when it gives a list entry.
template <typename Line>
LineMatch matchLine(const Line& line, TextView origin, TextView destination)
{
    if (!beginsWithOrigin(line, origin)) {
        return LineMatch::none;
    }
    const auto found = lineDestination(line);
    return found && sameText(*found, destination) ? LineMatch::both : LineMatch::origin;
}

// The start of a line's list entry: its prefix values, the three columns
// from the 2nd and from the 8th after the second comma within columns 1 to
// 200, which the prefix joins as "AAA,BBB / " (views of the line); and the
// code unit at which its route text starts, the 3rd column after the fourth
// comma within columns 1 to 200 (or column 204). The line's first 210
// columns decide all three.
struct EntryStart {
    TextView firstValue;
    TextView secondValue;
    std::size_t routeTextAt = 0;

    std::size_t prefixSize() const
    {
        return firstValue.size() + secondValue.size() + 4;
    }
    void appendPrefix(Text& entry) const
    {
        entry += firstValue;
        entry += u',';
        entry += secondValue;
        entry += u" / ";
    }
};
EntryStart entryStart(TextView line);

// The list entry of a line: its prefix, then its route text to the line's end.
ListEntry listEntry(TextView line);

// The columns that entryStart looks at.
inline constexpr std::size_t columnsOfEntryStart = 210;

} // namespace kelvaro
