#pragma once

#include <QLineEdit>

namespace kelvaro {

// A code field whose double click is the window's event alone: the field's
// own word selection would otherwise run on the same click. Tab selects its
// text without telling screen readers: Qt would tell the selection before the
// focus, and a screen reader takes the selection for the focus and names
// nothing; the focus then tells the selected text. Leaving the field drops
// the selection as quietly, where a screen reader would say it went.
class CodeField : public QLineEdit {
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;

    // Where the character at offset lies in the field.
    QRect characterRect(int offset) const;

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

} // namespace kelvaro
