#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kelvaro {

// What each of 32 bytes is: bit i of a mask stands for byte i.
struct FirstBytes {
    std::uint32_t lineEnds = 0;
    // Plain ASCII characters and tabs: read as text, each is the character it is.
    std::uint32_t plain = 0;
    std::uint32_t commas = 0;
};

// Looks at the 32 bytes from bytes on, all of which must be readable.
FirstBytes firstBytesOf(const char* bytes);
// The same for the first count bytes (at most 32), one by one.
FirstBytes firstBytesOf(const char* bytes, std::size_t count);

// A line that lies whole in a block, as the reading thread saw it: its first
// 20 columns when they are plain, and the line destination they give.
// Offsets count from the block's first byte.
struct BlockLine {
    static constexpr std::size_t columns = 20;

    std::uint32_t start = 0;
    // Where the line after it starts, past its line end.
    std::uint32_t next = 0;
    // How many of the columns the line has, and whether all of them are plain.
    std::uint8_t length = 0;
    bool plain = false;
    bool destinationTaken = false;
    std::uint8_t destinationStart = 0;
    std::uint8_t destinationLength = 0;
    std::array<char, columns> first {};
};

// The lines that lie whole in bytes after its first line end, from where
// lineEnds (as findLineEnds gives them) says their line ends are; a line
// whose carriage return ends bytes is left out, as a line feed may follow.
// 32 bytes past the end of bytes must be readable.
void findBlockLines(std::string_view bytes, const std::vector<std::uint64_t>& lineEnds,
    std::vector<BlockLine>& lines);

} // namespace kelvaro
