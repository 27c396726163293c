/*
 * Narrows QGraphicsTextItem to a plain text editor that its owner can switch on and off. Keys,
 * clicks and drops pass through overrides that either handle them here, ignore them or hand them
 * to the base class. Focus changes and the undo and redo keys reach the owner through optional
 * callbacks, which are tested before each call.
 */
#include "content/TextInputField.h"

#include <QClipboard>
#include <QFocusEvent>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTextCursor>
#include <QTextDocument>

namespace VEXO::Editor {

TextInputField::TextInputField(QGraphicsItem* parent) : QGraphicsTextItem(parent)
{
    document()->setUndoRedoEnabled(false);
    // Without a margin the text wraps at exactly the width the owner sets.
    document()->setDocumentMargin(0);
    setAcceptDrops(false);
    SetInteractable(false);
}

void TextInputField::SetInteractable(bool on)
{
    // The three settings change together: a field that is off takes neither clicks nor focus, so
    // the mouse reaches what lies beneath it.
    setTextInteractionFlags(on ? Qt::TextEditorInteraction : Qt::NoTextInteraction);
    setAcceptedMouseButtons(on ? Qt::LeftButton : Qt::NoButton);
    setFlag(ItemIsFocusable, on);
}

bool TextInputField::IsInteractable() const
{
    return textInteractionFlags().testFlag(Qt::TextEditable);
}

void TextInputField::InsertPlainText(const QString& text)
{
    QTextCursor cursor = textCursor();
    // Replaces the selection if there is one. textCursor returns a copy, so the caret moves only
    // once the cursor is set back.
    cursor.insertText(text);
    setTextCursor(cursor);
}

QVariant TextInputField::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (query == Qt::ImEnabled)
        return IsInteractable();
    return QGraphicsTextItem::inputMethodQuery(query);
}

void TextInputField::keyPressEvent(QKeyEvent* event)
{
    // Undo, redo and paste are caught before the base class sees them. They are accepted even when
    // no callback is set, so the key goes no further.
    if (event->matches(QKeySequence::Undo)) {
        event->accept();
        if (onUndo)
            onUndo();
        return;
    }
    if (event->matches(QKeySequence::Redo)) {
        event->accept();
        if (onRedo)
            onRedo();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        event->accept();
        if (const QClipboard* clipboard = QGuiApplication::clipboard())
            InsertPlainText(clipboard->text());
        return;
    }
    QGraphicsTextItem::keyPressEvent(event);
}

void TextInputField::focusInEvent(QFocusEvent* event)
{
    // The base class runs first, so the field's own focus handling is done when the owner is told.
    QGraphicsTextItem::focusInEvent(event);
    if (IsInteractable() && onBeginEdit)
        onBeginEdit();
}

void TextInputField::focusOutEvent(QFocusEvent* event)
{
    QGraphicsTextItem::focusOutEvent(event);
    // Another window or a popup taking the keyboard for a moment does not end the edit.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    if (onEndEdit)
        onEndEdit();
}

void TextInputField::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    // The default menu pastes rich text.
    event->ignore();
}

void TextInputField::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // The middle button pastes the selection as it came, markup included.
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    QGraphicsTextItem::mousePressEvent(event);
}

void TextInputField::dragEnterEvent(QGraphicsSceneDragDropEvent* event)
{
    // Refused on entry, and again in dropEvent should a drop still be delivered.
    event->ignore();
}

void TextInputField::dropEvent(QGraphicsSceneDragDropEvent* event)
{
    event->ignore();
}

} // namespace VEXO::Editor
