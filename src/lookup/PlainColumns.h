#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kelvaro {

// The first columns of a line as the plain ASCII bytes they are, one byte a
// column, with where the commas among them stand: bit i set for a comma in
// column i + 1. At most 32 columns.
struct PlainColumns {
    std::string_view bytes;
    std::uint32_t commas = 0;
    // Set when the line destination was taken from these columns already,
    // as the reading thread does for whole lines.
    bool destinationTaken = false;
    std::optional<std::string_view> destination;
};

} // namespace kelvaro
