#pragma once

#include <QColor>
#include <QProxyStyle>
#include <QRect>

class QPainter;

namespace kelvaro {

// The frame that shows the focus, on the buttons and on the route list: two
// pixels of colour just inside rect.
void drawFocusFrame(QPainter& painter, const QRect& rect, const QColor& colour);

// The application's style, but a button with the focus shows it plainly: a
// frame in the button's text colour whenever it has the focus, where the
// standard style only tints the button's edge, and that only after a key
// moved the focus.
class VisibleFocusStyle : public QProxyStyle {
    Q_OBJECT

public:
    VisibleFocusStyle();

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;
};

} // namespace kelvaro
