/*
 * Presents a CodeField to assistive tools through Qt's accessibility interfaces. A caller gets the
 * text or editable text interface from interface_cast and then reads, selects or edits by offsets
 * into the field's text. Answers are taken from the field at the time of the call, and both
 * deleting and inserting go through replaceText.
 */
#include "qt/CodeFieldAccessible.h"

#include "qt/CodeField.h"

namespace kelvaro {

CodeFieldAccessible::CodeFieldAccessible(CodeField* field)
    : QAccessibleWidget(field, QAccessible::EditableText)
{
}

CodeField* CodeFieldAccessible::field() const
{
    // The cast holds because the constructor accepts only a CodeField.
    return static_cast<CodeField*>(widget());
}

QString CodeFieldAccessible::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Value) {
        return field()->text();
    }
    return QAccessibleWidget::text(kind);
}

QAccessible::State CodeFieldAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !field()->isReadOnly();
    state.readOnly = field()->isReadOnly();
    state.selectableText = true;
    return state;
}

void* CodeFieldAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The caller turns the void pointer straight back into the interface asked for, so this must
    // first be cast to that very base, whose address within the object may differ.
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    if (type == QAccessible::EditableTextInterface) {
        return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

void CodeFieldAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    // Without a selection both offsets stay 0, where selectionStart would give -1.
    if (selectionIndex == 0 && field()->hasSelectedText()) {
        *startOffset = field()->selectionStart();
        *endOffset = *startOffset + field()->selectionLength();
    }
}

int CodeFieldAccessible::selectionCount() const
{
    return field()->hasSelectedText() ? 1 : 0;
}

void CodeFieldAccessible::addSelection(int startOffset, int endOffset)
{
    // A line edit holds a single selection, so adding one replaces the one before.
    setSelection(0, startOffset, endOffset);
}

void CodeFieldAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0) {
        field()->deselect();
    }
}

void CodeFieldAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0) {
        // QLineEdit takes a start and a length: offsets 2 and 5 become start 2, length 3.
        field()->setSelection(startOffset, endOffset - startOffset);
    }
}

int CodeFieldAccessible::cursorPosition() const
{
    return field()->cursorPosition();
}

void CodeFieldAccessible::setCursorPosition(int position)
{
    field()->setCursorPosition(position);
}

QString CodeFieldAccessible::text(int startOffset, int endOffset) const
{
    // Offsets 3 and 2 would give mid a length of -1, which it takes as everything up to the end.
    if (startOffset > endOffset) {
        return {};
    }
    return field()->text().mid(startOffset, endOffset - startOffset);
}

int CodeFieldAccessible::characterCount() const
{
    return static_cast<int>(field()->text().size());
}

QRect CodeFieldAccessible::characterRect(int offset) const
{
    const QRect local = field()->characterRect(offset);
    // Only the corner is mapped to the screen; the size is the same in both.
    return { field()->mapToGlobal(local.topLeft()), local.size() };
}

int CodeFieldAccessible::offsetAtPoint(const QPoint& point) const
{
    return field()->cursorPositionAt(field()->mapFromGlobal(point));
}

void CodeFieldAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    field()->setCursorPosition(endIndex);
    field()->setCursorPosition(startIndex);
}

QString CodeFieldAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    // The whole text is one run without attributes, whatever the offset.
    Q_UNUSED(offset);
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

void CodeFieldAccessible::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, {});
}

void CodeFieldAccessible::insertText(int offset, const QString& text)
{
    // An empty range removes nothing, so the text goes in before offset.
    replaceText(offset, offset, text);
}

void CodeFieldAccessible::replaceText(int startOffset, int endOffset, const QString& text)
{
    // setText works on a read-only field too, so the check has to be made here.
    if (!field()->isReadOnly()) {
        // Offsets 1 and 2 with XY turn ABC into AXYC. As the whole content is set anew, the cursor
        // moves to the end and the undo history is cleared.
        field()->setText(field()->text().replace(startOffset, endOffset - startOffset, text));
    }
}

} // namespace kelvaro
