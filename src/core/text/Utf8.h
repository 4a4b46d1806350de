#pragma once

#include "core/text/Text.h"

#include <string>
#include <string_view>

namespace kelvaro {

// Appends the UTF-16 form of bytes to text and returns true when bytes are
// valid UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF);
// returns false otherwise, leaving text with an unspecified tail.
bool appendUtf8(std::string_view bytes, Text& text);

// The length of the longest start of bytes that appendUtf8 takes as valid
// and that ends where a character does.
std::size_t validUtf8Length(std::string_view bytes);

// bytes as UTF-8, or byte for byte as Latin-1 when they are not valid UTF-8.
Text fromUtf8(std::string_view bytes);

// The code point at text[i], advancing i past the second half of a surrogate
// pair; an unpaired surrogate stands for itself.
char32_t codePointAt(const Text& text, std::size_t& i);

void appendCodePoint(char32_t codePoint, Text& text);

// text as UTF-8; an unpaired surrogate becomes U+FFFD.
std::string toUtf8(const Text& text);

} // namespace kelvaro
