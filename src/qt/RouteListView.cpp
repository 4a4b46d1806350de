#include "qt/RouteListView.h"

#include <QKeyEvent>

namespace kelvaro {

void RouteListView::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool firstMove
        = key == Qt::Key_Down || key == Qt::Key_Up || key == Qt::Key_Home || key == Qt::Key_End;
    const int rows = model() != nullptr ? model()->rowCount() : 0;
    if (firstMove && rows > 0 && !selectionModel()->hasSelection()) {
        setCurrentIndex(model()->index(key == Qt::Key_End ? rows - 1 : 0, 0));
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

} // namespace kelvaro
