#pragma once

#include "core/text/Text.h"

#include <optional>
#include <string_view>

namespace kelvaro {

// One route-file line, its line end already removed, as text: UTF-8 when the
// bytes are valid UTF-8, Windows-1252 otherwise. Every control character but
// tab reads as a space, so nothing invisible reaches the list or the
// clipboard and the columns stay where they are.
void decodeLine(std::string_view bytes, Text& line);

// The first bytes of a line whose rest is not known, each way the whole line
// may read: as UTF-8 up to their last whole character (nothing when they are
// not valid UTF-8), and as Windows-1252. Controls read as spaces, as above.
std::optional<Text> utf8Start(std::string_view bytes);
Text windows1252Start(std::string_view bytes);

// Whether every byte is below 0x80.
bool isAscii(std::string_view bytes);

// The same for bytes known to be below 0x80, one column each, written to
// out, which has room for them.
void decodeAscii(std::string_view bytes, char16_t* out);

} // namespace kelvaro
