#include "qt/VisibleFocusStyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace kelvaro {

namespace {
constexpr int focusFrameWidth = 2;
}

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
    painter->setPen(QPen(option->palette.color(QPalette::ButtonText), focusFrameWidth));
    painter->setBrush(Qt::NoBrush);
    const qreal inset = focusFrameWidth / 2.0;
    painter->drawRect(QRectF(subElementRect(SE_PushButtonFocusRect, option, widget))
                          .adjusted(inset, inset, -inset, -inset));
    painter->restore();
}

} // namespace kelvaro
