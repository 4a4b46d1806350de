/*
 * Converts between Text and QString as UTF-16, passing the length explicitly so that no terminator
 * is searched for.
 */
#pragma once

#include "core/text/Text.h"

#include <QString>

namespace kelvaro {

inline QString toQString(const Text& text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

inline Text toText(const QString& text)
{
    return Text(
        reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
}

} // namespace kelvaro
