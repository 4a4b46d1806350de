#pragma once

#include <cstddef>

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

} // namespace kelvaro
