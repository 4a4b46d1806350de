#pragma once

#include "ui/Text.h"

#include <cstddef>

namespace kelvaro {

// The characters of text from column s (counted from 1) up to column s + n - 1,
// cut at the end of the text; empty when s lies past the end. Fails with
// RuntimeError for s < 1 or n < 0. The result views text: keep text alive.
TextView piece(TextView text, std::ptrdiff_t s, std::ptrdiff_t n);

// text without leading and trailing spaces (code 32 only); a view of text.
TextView trimmed(TextView text);

} // namespace kelvaro
