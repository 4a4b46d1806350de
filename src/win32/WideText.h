#pragma once

#include "core/text/Text.h"

namespace kelvaro {

// Text and the wide strings of the Windows API are both UTF-16.
inline const wchar_t* wide(const Text& text)
{
    return reinterpret_cast<const wchar_t*>(text.c_str());
}

inline wchar_t* wide(Text& text)
{
    return reinterpret_cast<wchar_t*>(text.data());
}

inline Text fromWide(const wchar_t* text, std::size_t length)
{
    return Text(reinterpret_cast<const char16_t*>(text), length);
}

} // namespace kelvaro
