#pragma once

#include <string>
#include <string_view>

namespace kelvaro {

// Text is UTF-16, as in both window toolkits; a column is one code unit.
using Text = std::u16string;
using TextView = std::u16string_view;

} // namespace kelvaro
