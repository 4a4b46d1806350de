#pragma once

#include <string>
#include <string_view>

namespace kelvaro {

// Text is UTF-16, as in both window toolkits; a column is one character, so
// a surrogate pair is one column (TextOperations.h).
using Text = std::u16string;
using TextView = std::u16string_view;

} // namespace kelvaro
