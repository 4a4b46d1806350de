#pragma once

#include "core/text/RuntimeError.h"
#include "core/text/Text.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kelvaro {

namespace detail {

inline void requirePieceArguments(std::ptrdiff_t s, std::ptrdiff_t n)
{
    if (s < 1 || n < 0) {
        throw RuntimeError(u"Invalid procedure call or argument");
    }
}

template <typename View> View trimmedOf(View text)
{
    std::size_t first = 0;
    std::size_t end = text.size();
    while (first < end && text[first] == ' ') {
        ++first;
    }
    while (end > first && text[end - 1] == ' ') {
        --end;
    }
    return text.substr(first, end - first);
}

} // namespace detail

// Whether the code units at i and i + 1 are a surrogate pair: one character,
// one column. An unpaired surrogate is a character of its own.
inline bool isSurrogatePairAt(TextView text, std::size_t i)
{
    return text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00
        && text[i + 1] <= 0xDFFF;
}

// Whether any of the units is a surrogate. Most text has none, and then a
// column is a unit: checked in one go, without a decision per unit.
inline bool hasSurrogate(TextView units)
{
    // Sixteen bits a unit, as the units are: the loop runs on vectors.
    std::uint16_t found = 0;
    for (std::size_t i = 0; i < units.size(); ++i) {
        found |= static_cast<std::uint16_t>((units[i] & 0xF800) == 0xD800 ? 0xFFFF : 0);
    }
    return found != 0;
}

// Where the column starts that lies the given number of columns after the
// one starting at unit i, as a unit index; the text's size past its end.
inline std::size_t unitAfterColumns(TextView text, std::size_t i, std::size_t columns)
{
    const std::size_t end = i + std::min(columns, text.size() - i);
    if (!hasSurrogate(text.substr(i, end - i))) {
        return end;
    }
    for (; columns > 0 && i < text.size(); --columns) {
        i += isSurrogatePairAt(text, i) ? 2U : 1U;
    }
    return i;
}

// The number of characters, each one column.
inline std::size_t columnCount(TextView text)
{
    std::size_t columns = 0;
    for (std::size_t i = 0; i < text.size(); i += isSurrogatePairAt(text, i) ? 2U : 1U) {
        ++columns;
    }
    return columns;
}

// The characters of text from column s (counted from 1) up to column s + n - 1,
// cut at the end of the text; empty when s lies past the end. A character
// beyond 16 bits is one column and never comes in half. Fails with
// RuntimeError for s < 1 or n < 0. The result views text: keep text alive.
inline TextView piece(TextView text, std::ptrdiff_t s, std::ptrdiff_t n)
{
    detail::requirePieceArguments(s, n);
    const std::size_t start = unitAfterColumns(text, 0, static_cast<std::size_t>(s - 1));
    // A column holds at least one unit: a length that reaches the end takes the rest.
    if (static_cast<std::size_t>(n) >= text.size() - start) {
        return text.substr(start);
    }
    return text.substr(start, unitAfterColumns(text, start, static_cast<std::size_t>(n)) - start);
}

// text without leading and trailing spaces (code 32 only); a view of text.
inline TextView trimmed(TextView text)
{
    return detail::trimmedOf(text);
}

// The same on columns that are plain ASCII bytes, one byte a column, on which
// the search tests a line before it reads the line as text. Inline, as they
// run for nearly every line.
inline std::string_view piece(std::string_view columns, std::ptrdiff_t s, std::ptrdiff_t n)
{
    detail::requirePieceArguments(s, n);
    const auto start = static_cast<std::size_t>(s - 1);
    if (start >= columns.size()) {
        return {};
    }
    return columns.substr(start, static_cast<std::size_t>(n));
}

inline std::string_view trimmed(std::string_view columns)
{
    return detail::trimmedOf(columns);
}

// Whether the columns, as text or as plain ASCII bytes, are the characters of text.
inline bool sameText(TextView columns, TextView text)
{
    return columns == text;
}

inline bool sameText(std::string_view columns, TextView text)
{
    if (columns.size() != text.size()) {
        return false;
    }
    // Codes are short: every character is compared, with one decision at the end.
    char16_t differences = 0;
    for (std::size_t column = 0; column < columns.size(); ++column) {
        differences
            |= static_cast<char16_t>(static_cast<unsigned char>(columns[column]) ^ text[column]);
    }
    return differences == 0;
}

} // namespace kelvaro
