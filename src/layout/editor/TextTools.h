#pragma once

#include "core/Event.h"
#include "ui/KeyHandler.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace VEXO {
class TextMode;
}
namespace VEXO::Editor {
class TextItem;
}

namespace VEXO::Editor::Disposition {

class PageEditor;
class WCase;

// A stand-in until the toolbar's text creation and text controls land, below the picture
// buttons: "New text" puts a text in the focused panel (else the first) and starts typing in
// it; the font, size and alignment controls act on the focused text, each change one undo
// step. It also holds the page's undo and redo keys (Ctrl+Z, Ctrl+Y) and the Delete key for a
// focused text (one undo step), which the toolbar will take over.
class TextTools : public QWidget {
    Q_OBJECT
public:
    explicit TextTools(PageEditor* editor, QWidget* parent = nullptr);
    ~TextTools() override;

    QPushButton* NewTextButton() const { return newText_; }
    // Until the toolbar takes it over, the column holds the editor's text creation mode.
    TextMode* Mode() const { return textMode_.get(); }
    QComboBox* FontBox() const { return font_; }
    QSpinBox* SizeBox() const { return size_; }
    QComboBox* AlignBox() const { return align_; }

    // The focused text while it is shown, else nullptr.
    TextItem* Target() const;
    // A new text in the preset's style in the focused panel (else the first shown), focused and
    // ready for typing; one undo step. Null when no panel is shown.
    TextItem* NewText();
    void Refresh();

private:
    WCase* TargetCase() const;
    // A line or text field of the screen has the keyboard: its keys are not the page's.
    bool TypingInAField() const;
    // Applies a change to the focused text and pushes its undo step.
    void Change(const std::function<void(TextItem&)>& change);
    void Retranslate();

    PageEditor* editor_;
    QPushButton* newText_;
    QPushButton* textModeButton_;
    std::unique_ptr<TextMode> textMode_;
    Subscription modeSubscription_;
    QLabel* fontLabel_;
    QComboBox* font_;
    QLabel* sizeLabel_;
    QSpinBox* size_;
    QComboBox* align_;
    bool refreshing_ = false;
    UI::KeyHandler undoKey_;
    UI::KeyHandler redoKey_;
    UI::KeyHandler deleteKey_;
    Subscription languageSubscription_;
    Subscription focusSubscription_;
    Subscription redrawSubscription_;
};

} // namespace VEXO::Editor::Disposition
