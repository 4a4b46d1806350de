#pragma once

#include <QAccessible>
#include <QString>
#include <QWidget>

namespace kelvaro {

// Tells screen readers a text at once, wherever the focus is. Qt has no
// announcement of its own, and tells a new name or description without the
// text, which a screen reader then does not say; a screen reader does say a
// notification that shows, and one in a status bar without its role. So this
// is an invisible status bar whose notification shows again with each text.
class Announcer : public QWidget {
    Q_OBJECT

public:
    explicit Announcer(QWidget* parent);

    void announce(const QString& text);

private:
    QWidget* notification_;
};

// Gives the code fields and the announcer the interfaces screen readers
// read them by; once, before the window is made.
void installAccessibleInterfaces();

// While one lives, what the widgets tell screen readers is dropped.
class QuietForScreenReaders {
public:
    QuietForScreenReaders();
    ~QuietForScreenReaders();
    QuietForScreenReaders(const QuietForScreenReaders&) = delete;
    QuietForScreenReaders& operator=(const QuietForScreenReaders&) = delete;

private:
    QAccessible::UpdateHandler previous_;
};

} // namespace kelvaro
