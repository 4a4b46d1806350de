/*
 * Supplies what screen readers are told: a factory picks an accessible interface by class name, an
 * announcement is a child widget shown afresh, and a scoped object swaps Qt's update handler for
 * an empty one.
 */
#include "qt/ScreenReaderEvents.h"

#include "qt/CodeField.h"
#include "qt/CodeFieldAccessible.h"

#include <QAccessibleWidget>

namespace kelvaro {

namespace {

// The notification inside the announcer.
class Notification : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;
};

QAccessibleInterface* accessibleWidget(const QString& className, QObject* object)
{
    // Qt asks again with each base class's name until a factory answers, so nullptr leaves other
    // widgets to Qt's own interfaces.
    if (className == QLatin1String(Announcer::staticMetaObject.className())) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::StatusBar);
    }
    if (className == QLatin1String(Notification::staticMetaObject.className())) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    }
    if (className == QLatin1String(CodeField::staticMetaObject.className())) {
        return new CodeFieldAccessible(static_cast<CodeField*>(object));
    }
    return nullptr;
}

} // namespace

Announcer::Announcer(QWidget* parent)
    : QWidget(parent)
{
    notification_ = new Notification(this);
    setGeometry(0, 0, 0, 0);
    notification_->setGeometry(0, 0, 0, 0);
}

void Announcer::announce(const QString& text)
{
    // Showing a visible widget does nothing, so it is hidden first; the name is set before the
    // show that makes it heard.
    notification_->hide();
    notification_->setAccessibleName(text);
    notification_->show();
}

void installAccessibleInterfaces()
{
    static const bool installed = (QAccessible::installFactory(accessibleWidget), true);
    Q_UNUSED(installed);
}

QuietForScreenReaders::QuietForScreenReaders()
    : previous_(QAccessible::installUpdateHandler([](QAccessibleEvent*) {}))
{
}

QuietForScreenReaders::~QuietForScreenReaders()
{
    // Nested instances must end in reverse order, or a silent handler stays installed.
    QAccessible::installUpdateHandler(previous_);
}

} // namespace kelvaro

#include "ScreenReaderEvents.moc"
