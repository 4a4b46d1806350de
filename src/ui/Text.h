#pragma once

#include <string>

namespace kelvaro {

// Text is UTF-16, as in both window toolkits; a column is one code unit.
using Text = std::u16string;

}  // namespace kelvaro
