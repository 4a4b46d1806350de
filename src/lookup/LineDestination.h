#pragma once

#include "lookup/PlainColumns.h"
#include "lookup/TextOperations.h"
#include "ui/Text.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kelvaro {

// The column at which the scan over columns 1 to lastColumn counts its
// wanted-th comma, or one past lastColumn when it never does.
inline std::ptrdiff_t commaColumn(TextView line, int wanted, std::ptrdiff_t lastColumn)
{
    int commaCount = 0;
    // Columns past the end of the line hold no comma.
    const std::ptrdiff_t lastInLine
        = std::min(lastColumn, static_cast<std::ptrdiff_t>(line.size()));
    for (std::ptrdiff_t scanColumn = 1; scanColumn <= lastInLine; ++scanColumn) {
        if (line[static_cast<std::size_t>(scanColumn - 1)] == u',' && ++commaCount == wanted) {
            return scanColumn;
        }
    }
    return lastColumn + 1;
}

// The same scan, on where the commas among plain columns stand.
inline std::ptrdiff_t commaColumn(const PlainColumns& line, int wanted, std::ptrdiff_t lastColumn)
{
    std::uint64_t commas = line.commas;
    if (lastColumn < 64) {
        commas &= (std::uint64_t { 1 } << lastColumn) - 1;
    }
    for (int commaCount = 1; commaCount < wanted && commas != 0; ++commaCount) {
        commas &= commas - 1;
    }
    return commas != 0 ? std::countr_zero(commas) + 1 : lastColumn + 1;
}

template <typename Line> std::ptrdiff_t narrowScan(const Line& line, int wanted)
{
    return commaColumn(line, wanted, 20);
}

inline TextView textOf(TextView line)
{
    return line;
}

inline std::string_view textOf(const PlainColumns& line)
{
    return line.bytes;
}

// The line destination of a line's first columns, as text or as plain ASCII
// bytes, or nothing when it cannot be taken.
template <typename Line> auto takeDestination(const Line& line)
{
    const auto text = textOf(line);
    using Destination = std::optional<decltype(textOf(line))>;
    // 3c.
    const std::ptrdiff_t n1 = narrowScan(line, 1);
    const std::ptrdiff_t n2 = narrowScan(line, 2);
    // 3d. The column just before the second comma is left out. A line whose
    // destination cannot be taken has none: it matches nothing, rather than
    // being compared with an earlier line's destination.
    const std::ptrdiff_t destinationLength = (n2 - 1) - (n1 + 1);
    if (destinationLength < 0) {
        return Destination {};
    }
    return Destination { trimmed(piece(text, n1 + 1, destinationLength)) };
}

} // namespace kelvaro
