#pragma once

#include <QLineEdit>

namespace kelvaro {

// A code field whose double click is the window's event alone: the field's
// own word selection would otherwise run on the same click.
class CodeField : public QLineEdit {
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

} // namespace kelvaro
