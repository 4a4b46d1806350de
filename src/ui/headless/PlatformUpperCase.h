#pragma once

#include "ui/Text.h"

namespace kelvaro {

// The platform's own upper-case conversion over all of Unicode.
Text platformUpperCase(const Text& text);

} // namespace kelvaro
