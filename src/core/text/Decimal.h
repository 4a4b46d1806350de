#pragma once

#include "core/text/Text.h"

#include <string>

namespace kelvaro {

// A whole number in decimal digits.
inline Text decimal(long long number)
{
    const std::string digits = std::to_string(number);
    return Text(digits.begin(), digits.end());
}

} // namespace kelvaro
