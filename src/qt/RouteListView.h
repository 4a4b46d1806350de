#pragma once

#include <QListView>
#include <QPersistentModelIndex>

namespace kelvaro {

// The route list's view. While no route is selected, the first Down, Up or
// Home selects the first route and End the last, as in the Windows window;
// Qt's own view would move on from a current row that nobody chose. While it
// has the focus it shows a frame, also when it is empty or nothing in it is
// selected.
class RouteListView : public QListView {
    Q_OBJECT

public:
    explicit RouteListView(QWidget* parent = nullptr);

signals:
    // The selected route was chosen once more, which selecting it again
    // cannot tell: a click on it, or the copy shortcut.
    void selectedRouteChosenAgain();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    bool isSelectedRoute(const QModelIndex& index) const;
    void notePress(const QMouseEvent* event);

    // The route under the press when it was already selected.
    QPersistentModelIndex pressedSelectedRoute_;
};

} // namespace kelvaro
