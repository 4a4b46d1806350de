#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kelvaro {

// The first columns of a line as the bytes they are, one byte a column, when
// each is a printable ASCII character or a tab: read as text, whatever the
// rest of the line holds, each is that same character in the same column.
// Bit i of commas is set for a comma in column i + 1.
struct PlainColumns {
    static constexpr std::size_t most = 32;

    std::string_view bytes;
    std::uint32_t commas = 0;
};

// The first columns of line, as many as it has up to the given number (at
// most PlainColumns::most), when they are plain; nothing otherwise.
std::optional<PlainColumns> plainColumns(std::string_view line, std::size_t columns);

} // namespace kelvaro
