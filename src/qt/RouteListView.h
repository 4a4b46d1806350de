#pragma once

#include <QListView>
#include <QStyledItemDelegate>

namespace kelvaro {

// The route list's view. While no route is selected, the first Down, Up or
// Home selects the first route and End the last, as in the Windows window;
// Qt's own view would move on from a current row that nobody chose.
class RouteListView : public QListView {
    Q_OBJECT

public:
    explicit RouteListView(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace kelvaro
