#include "qt/RouteListView.h"

#include "qt/FittedToolTip.h"
#include "qt/RouteListModel.h"
#include "qt/VisibleFocusStyle.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QToolTip>

#include <utility>

namespace kelvaro {

namespace {

// Every row is as wide as the one with the most characters, so the list
// scrolls sideways as far as the longest route reaches; the view asks one
// row for the size of all, as their sizes are uniform. A row's tooltip is
// fitted to a quarter of the screen, so that a route of thousands of
// characters neither covers the screen nor runs off it.
class RouteRowDelegate : public QStyledItemDelegate {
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

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
        const QModelIndex& index) override
    {
        if (event->type() != QEvent::ToolTip) {
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        }
        const QString text = index.data(Qt::ToolTipRole).toString();
        const QScreen* screen = view->screen()->virtualSiblingAt(event->globalPos());
        const QSize room = (screen != nullptr ? screen : view->screen())->availableSize() / 2;
        QToolTip::showText(event->globalPos(), fittedToolTip(text, QToolTip::font(), room),
            view->viewport(), option.rect);
        event->setAccepted(!text.isEmpty());
        return true;
    }
};

} // namespace

RouteListView::RouteListView(QWidget* parent)
    : QListView(parent)
{
    setItemDelegate(new RouteRowDelegate(this));
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void RouteListView::keyPressEvent(QKeyEvent* event)
{
    // Qt's view would copy the current row's text, prefix and all.
    if (event->matches(QKeySequence::Copy)) {
        event->accept();
        emit selectedRouteChosenAgain();
        return;
    }
    const int key = event->key();
    const bool firstMove
        = key == Qt::Key_Down || key == Qt::Key_Up || key == Qt::Key_Home || key == Qt::Key_End;
    const int rows = model() != nullptr ? model()->rowCount() : 0;
    if (firstMove && rows > 0 && !selectionModel()->hasSelection()) {
        // Made current afresh, so that screen readers hear of the row even
        // when it was current already.
        selectionModel()->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
        setCurrentIndex(model()->index(key == Qt::Key_End ? rows - 1 : 0, 0));
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

bool RouteListView::isSelectedRoute(const QModelIndex& index) const
{
    return index.isValid() && selectionModel()->isSelected(index);
}

void RouteListView::notePress(const QMouseEvent* event)
{
    const QModelIndex pressed = indexAt(event->position().toPoint());
    pressedSelectedRoute_ = event->button() == Qt::LeftButton && isSelectedRoute(pressed)
        ? QPersistentModelIndex(pressed)
        : QPersistentModelIndex();
}

void RouteListView::mousePressEvent(QMouseEvent* event)
{
    notePress(event);
    QListView::mousePressEvent(event);
}

// The second press of a double click comes as this event alone.
void RouteListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    notePress(event);
    QListView::mouseDoubleClickEvent(event);
}

// A click that selects a route is told by the selection's change alone.
void RouteListView::mouseReleaseEvent(QMouseEvent* event)
{
    QListView::mouseReleaseEvent(event);
    const QPersistentModelIndex pressed = std::exchange(pressedSelectedRoute_, {});
    if (event->button() == Qt::LeftButton && pressed.isValid()
        && indexAt(event->position().toPoint()) == pressed && isSelectedRoute(pressed)) {
        emit selectedRouteChosenAgain();
    }
}

void RouteListView::paintEvent(QPaintEvent* event)
{
    QListView::paintEvent(event);
    if (!hasFocus()) {
        return;
    }
    QPainter painter(viewport());
    drawFocusFrame(painter, viewport()->rect(), palette().color(QPalette::Text));
}

void RouteListView::focusInEvent(QFocusEvent* event)
{
    QListView::focusInEvent(event);
    viewport()->update();
}

void RouteListView::focusOutEvent(QFocusEvent* event)
{
    QListView::focusOutEvent(event);
    viewport()->update();
}

// The focus frame lies at the viewport's edges: scrolled along with the
// rows it would leave copies of itself inside.
void RouteListView::scrollContentsBy(int dx, int dy)
{
    QListView::scrollContentsBy(dx, dy);
    if (hasFocus()) {
        viewport()->update();
    }
}

} // namespace kelvaro
