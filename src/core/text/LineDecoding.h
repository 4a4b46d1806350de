#pragma once

#include "core/text/Text.h"

#include <cstddef>
#include <string_view>

namespace kelvaro {

// One route-file line, its line end already removed, as text: UTF-8 when the
// bytes are valid UTF-8, Windows-1252 otherwise. Every control character but
// tab reads as a space, so nothing invisible reaches the list or the
// clipboard and the columns stay where they are.
void decodeLine(std::string_view bytes, Text& line);

// How the bytes of a line read, once the line is known whole: bytes of a
// UTF-8 route file as plain ASCII, as UTF-8 or, when they are not valid
// UTF-8, as Windows-1252; those of a UTF-16 route file in its byte order.
enum class LineEncoding { ascii, utf8, windows1252, utf16LittleEndian, utf16BigEndian };

// Appends the text of part of a line in that encoding, controls as spaces as
// above. The part starts and ends where characters do (partEnd); in UTF-16 a
// surrogate without its other half, and an odd last byte, read as U+FFFD.
void appendDecoded(std::string_view part, LineEncoding encoding, Text& text);

// Where a part of line that starts at from and takes about size bytes ends:
// at a character's end, or at the line's.
std::size_t partEnd(
    std::string_view line, std::size_t from, std::size_t size, LineEncoding encoding);

// One line of a UTF-16 route file, its line end already removed, as text.
void decodeUtf16Line(std::string_view bytes, LineEncoding encoding, Text& line);

// Whether every byte is below 0x80.
bool isAscii(std::string_view bytes);

// The same for bytes known to be below 0x80, one column each, written to
// out, which has room for them.
void decodeAscii(std::string_view bytes, char16_t* out);

} // namespace kelvaro
