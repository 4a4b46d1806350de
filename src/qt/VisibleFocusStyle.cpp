/*
 * Draws the focus frame, and adds it to push buttons on top of what the base style paints.
 */
#include "qt/VisibleFocusStyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace kelvaro {

void drawFocusFrame(QPainter& painter, const QRect& rect, const QColor& colour)
{
    constexpr int width = 2;
    painter.setPen(QPen(colour, width));
    painter.setBrush(Qt::NoBrush);
    // The pen straddles its path, so a 100 by 30 rect is drawn from 1,1 to 99,29 and the stroke
    // stays inside.
    const qreal inset = width / 2.0;
    painter.drawRect(QRectF(rect).adjusted(inset, inset, -inset, -inset));
}

// A fresh style of the same name, because the proxy takes ownership of its base.
VisibleFocusStyle::VisibleFocusStyle()
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name()))
{
}

void VisibleFocusStyle::drawControl(ControlElement element, const QStyleOption* option,
    QPainter* painter, const QWidget* widget) const
{
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element != CE_PushButton || !option->state.testFlag(State_HasFocus)) {
        return;
    }
    painter->save();
    drawFocusFrame(*painter, subElementRect(SE_PushButtonFocusRect, option, widget),
        option->palette.color(QPalette::ButtonText));
    painter->restore();
}

} // namespace kelvaro
