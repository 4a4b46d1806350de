/*
 * Narrows what a line edit does on a double click and on focus changes, and works out where a
 * character lies from the cursor's place.
 */
#include "qt/CodeField.h"

#include "qt/ScreenReaderEvents.h"

#include <QMouseEvent>

namespace kelvaro {

void CodeField::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QLineEdit::mouseDoubleClickEvent(event);
        return;
    }
    // Accepted here, the event does not go on to the parent widget.
    event->accept();
    emit doubleClicked();
}

// Measured from the cursor, which the field places.
QRect CodeField::characterRect(int offset) const
{
    const QFontMetrics metrics = fontMetrics();
    const QString content = text();
    const QRect cursor = cursorRect();
    // With the cursor at 3 and offset 1, this steps back the width of three characters and forward
    // that of one.
    const int x = cursor.center().x() - metrics.horizontalAdvance(content.left(cursorPosition()))
        + metrics.horizontalAdvance(content.left(offset));
    return { x, cursor.top(), metrics.horizontalAdvance(content.mid(offset, 1)), cursor.height() };
}

void CodeField::focusInEvent(QFocusEvent* event)
{
    // Lives until the handler returns, so it spans the base class call.
    const QuietForScreenReaders quiet;
    QLineEdit::focusInEvent(event);
}

void CodeField::focusOutEvent(QFocusEvent* event)
{
    const QuietForScreenReaders quiet;
    QLineEdit::focusOutEvent(event);
}

} // namespace kelvaro
