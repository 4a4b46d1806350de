#pragma once

#include <QSize>
#include <QString>

class QFont;

namespace kelvaro {

// A tooltip for a text that may be far too long to show whole: wrapped into
// lines no wider than room, at blanks where it can and anywhere where it
// must, and cut with "…" after the last line that fits room's height. It is
// rich text that keeps those lines and shows any markup in the text as
// typed, which a plain tooltip would not.
QString fittedToolTip(const QString& text, const QFont& font, QSize room);

} // namespace kelvaro
