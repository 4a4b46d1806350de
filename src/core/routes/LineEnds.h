#pragma once

#include <cstddef>
#include <string_view>

namespace kelvaro {

// A mapped file's pages come from memory: the scans read this far ahead of
// themselves, as the processor's own read-ahead stops at each page.
inline constexpr std::ptrdiff_t readAhead = 4096;

// CRLF, LF and a lone CR each end a route-file line.
inline bool isLineEnd(char byte)
{
    return byte == '\r' || byte == '\n';
}

// The first carriage return or line feed in [from, end), or end.
const char* findLineEnd(const char* from, const char* end);

// In the 16-bit units of bytes from the unit at from on, in their byte
// order: the first carriage return or line feed that lies before to, or the
// first unit that does not lie wholly before it.
std::size_t findUtf16LineEnd(
    std::string_view bytes, std::size_t from, std::size_t to, bool bigEndian);

// Whether the unit at at is a carriage return or line feed.
bool isUtf16LineEnd(std::string_view bytes, std::size_t at, bool bigEndian);

} // namespace kelvaro
