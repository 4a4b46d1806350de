/*
 * Converts text to upper case with the system's own tables: in place on Windows, elsewhere one
 * code point at a time through a UTF-8 locale.
 */
#include "ui/headless/PlatformUpperCase.h"

#include "lookup/Utf8.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <clocale>
#include <cwctype>
#include <locale.h>
#endif

namespace kelvaro {

#ifdef _WIN32

Text platformUpperCase(const Text& text)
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
    // Made once and kept for the whole run; if the system lacks it, the result is nullptr and
    // every code point passes unchanged.
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    return locale;
}

} // namespace

Text platformUpperCase(const Text& text)
{
    Text upper;
    upper.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t codePoint = codePointAt(text, i);
        // An unpaired surrogate is no character, so it is copied as it stands.
        const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
        appendCodePoint(surrogate || unicodeLocale() == nullptr
                ? codePoint
                : static_cast<char32_t>(
                    towupper_l(static_cast<wint_t>(codePoint), unicodeLocale())),
            upper);
    }
    return upper;
}

#endif

} // namespace kelvaro
