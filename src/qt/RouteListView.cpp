#include "qt/RouteListView.h"

#include "qt/RouteListModel.h"

#include <QKeyEvent>

namespace kelvaro {

namespace {

// Every row is as wide as the one with the most characters, so the list
// scrolls sideways as far as the longest route reaches; the view asks one
// row for the size of all, as their sizes are uniform.
class WidestRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const auto* model = qobject_cast<const RouteListModel*>(index.model());
        if (model == nullptr || model->rowCount() == 0) {
            return QStyledItemDelegate::sizeHint(option, index);
        }
        return QStyledItemDelegate::sizeHint(option, model->index(model->longestRow()));
    }
};

} // namespace

RouteListView::RouteListView(QWidget* parent)
    : QListView(parent)
{
    setItemDelegate(new WidestRowDelegate(this));
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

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
