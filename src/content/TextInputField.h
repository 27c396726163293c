#pragma once

#include <QGraphicsTextItem>

#include <functional>

namespace VEXO::Editor {

// The editable field of a text item. It only ever holds plain text: pastes, drops and the
// context menu's rich paste never reach the document as markup, and its own undo history is
// off, since the page's undo ring records edits.
//
// Its owner hears when editing starts and ends (keyboard focus in and out), and Undo / Redo
// typed while editing go to the owner, which ends the edit before the page undoes it.
class TextInputField : public QGraphicsTextItem {
    Q_OBJECT
public:
    explicit TextInputField(QGraphicsItem* parent = nullptr);

    std::function<void()> onBeginEdit;
    std::function<void()> onEndEdit;
    std::function<void()> onUndo;
    std::function<void()> onRedo;

    // Editable or not (the mouse and the keyboard reach the field only while editable).
    void SetInteractable(bool on);
    bool IsInteractable() const;
    // Inserts `text` as plain text at the caret.
    void InsertPlainText(const QString& text);

    // Editable fields take text input: the keyboard glue then leaves their keys to them.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void dragEnterEvent(QGraphicsSceneDragDropEvent* event) override;
    void dropEvent(QGraphicsSceneDragDropEvent* event) override;
};

} // namespace VEXO::Editor
