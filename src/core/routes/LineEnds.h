#pragma once

namespace kelvaro {

// CRLF, LF and a lone CR each end a route-file line.
inline bool isLineEnd(char byte)
{
    return byte == '\r' || byte == '\n';
}

// The first carriage return or line feed in [from, end), or end.
const char* findLineEnd(const char* from, const char* end);

} // namespace kelvaro
