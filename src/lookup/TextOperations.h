#pragma once

#include "ui/Text.h"

#include <cstddef>
#include <string_view>

namespace kelvaro {

// The characters of text from column s (counted from 1) up to column s + n - 1,
// cut at the end of the text; empty when s lies past the end. Fails with
// RuntimeError for s < 1 or n < 0. The result views text: keep text alive.
TextView piece(TextView text, std::ptrdiff_t s, std::ptrdiff_t n);

// text without leading and trailing spaces (code 32 only); a view of text.
TextView trimmed(TextView text);

// The same on columns that are plain ASCII bytes, one byte a column, on which
// the search tests a line before it reads the line as text.
std::string_view piece(std::string_view columns, std::ptrdiff_t s, std::ptrdiff_t n);
std::string_view trimmed(std::string_view columns);

// Whether the columns, as text or as plain ASCII bytes, are the characters of text.
bool sameText(TextView columns, TextView text);
bool sameText(std::string_view columns, TextView text);

} // namespace kelvaro
