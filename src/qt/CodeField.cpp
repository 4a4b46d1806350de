#include "qt/CodeField.h"

#include <QMouseEvent>

namespace kelvaro {

void CodeField::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QLineEdit::mouseDoubleClickEvent(event);
        return;
    }
    event->accept();
    emit doubleClicked();
}

} // namespace kelvaro
