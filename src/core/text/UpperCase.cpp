/*
 * Upper-cases text without changing its length in units: on Windows in place through
 * CharUpperBuffW, elsewhere one code point at a time through the C library's C.UTF-8 tables.
 */
#include "core/text/UpperCase.h"

#ifdef _WIN32
#include <windows.h>
#else
#include "core/text/Utf8.h"

#include <clocale>
#include <cwctype>
#include <locale.h>
#endif

namespace kelvaro {

#ifdef _WIN32

Text upperCase(const Text& text)
{
    Text upper = text;
    if (!upper.empty()) {
        CharUpperBuffW(reinterpret_cast<wchar_t*>(upper.data()), static_cast<DWORD>(upper.size()));
    }
    return upper;
}

#else

namespace {

locale_t unicodeLocale()
{
    // Made once, at the first character past ASCII, and kept. It is null when the system has no
    // such locale; capitalOf then leaves those characters as they are.
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    return locale;
}

bool takesTwoUnits(char32_t codePoint)
{
    return codePoint >= 0x10000;
}

char32_t capitalOf(char32_t codePoint)
{
    // Plain letters need no tables: loading them costs a typed code's query
    // more than its search on a small file.
    if (codePoint < 0x80) {
        return codePoint >= U'a' && codePoint <= U'z' ? codePoint - (U'a' - U'A') : codePoint;
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (surrogate || unicodeLocale() == nullptr) {
        return codePoint;
    }
    const auto capital
        = static_cast<char32_t>(towupper_l(static_cast<wint_t>(codePoint), unicodeLocale()));
    // A capital that needs a different number of units than its letter is refused, as it would
    // shift the columns after it.
    return takesTwoUnits(capital) == takesTwoUnits(codePoint) ? capital : codePoint;
}

} // namespace

Text upperCase(const Text& text)
{
    Text upper;
    upper.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        appendCodePoint(capitalOf(codePointAt(text, i)), upper);
    }
    return upper;
}

#endif

} // namespace kelvaro
