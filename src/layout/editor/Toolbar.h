#pragma once

#include "core/Event.h"
#include "layout/editor/ToolbarManager.h"

#include <QPointer>
#include <QUuid>
#include <QWidget>

#include <memory>
#include <vector>

class QAbstractButton;
class QToolButton;

namespace VEXO {
class TextMode;
}
namespace VEXO::Utilities {
class ToolbarButtonEnabler;
}

namespace VEXO::Editor {

class TextItem;
class ToolbarItem;
class ToolBarBooleanField;
class ToolBarColorField;
class ToolBarNumericField;
class ToolbarDropdownField;

namespace Disposition {
class PageEditor;
class WCase;
} // namespace Disposition

// The page editor's toolbar: one row of icon buttons above the page. The page's buttons (save,
// undo, redo, delete, zoom, new text, text mode, import, new page, new row, export, share)
// come first, then the elements of the mode the focus gives (ToolbarManager): the panel's
// splits, the picture's turns, mirrors and layers, the text's face, size, switches and
// colours. Each element shows only in the modes of its mask, and a hidden one takes no room.
class Toolbar : public QWidget {
    Q_OBJECT
public:
    static constexpr int Height = 44;

    // Colour pickers open inside `pickerHolder` (the editor's screen), under their swatch.
    Toolbar(Disposition::PageEditor* editor, QWidget* pickerHolder, QWidget* parent = nullptr);
    ~Toolbar() override;

    TextMode* Mode() const { return textMode_.get(); }
    // A new text in the preset's style in the focused panel (else the first shown), focused and
    // ready for typing; one undo step. Null when no panel is shown.
    TextItem* NewText();
    // Places pictures of the project's store in the focused panel (else the first shown) and
    // focuses the last one; one undo step. A speech bubble comes with its texts.
    void Place(const std::vector<QUuid>& pictures);

    // The element named `objectName`, for tests and tips.
    QWidget* Element(const QString& objectName) const;
    ToolBarBooleanField* Switch(ToolbarManager::TextAction action) const;
    ToolBarColorField* ColorField(ToolbarManager::TextAction action) const;
    ToolbarDropdownField* FontField() const { return font_; }
    ToolBarNumericField* SizeField() const { return size_; }

    // Shows every element for the manager's mode again.
    void Refresh();

private:
    template <class W>
    W* Add(W* widget, const char* objectName, std::vector<ToolbarManager::ToolBarMode> mask,
           std::function<bool()> available = {});
    QToolButton* Command(const char* objectName, int glyph, const char* tipKey, std::vector<ToolbarManager::ToolBarMode> mask,
                         std::function<void()> run);
    void Gap(std::vector<ToolbarManager::ToolBarMode> mask, std::function<bool()> available = {});
    Disposition::WCase* TargetCase() const;
    void Retranslate();
    void RefreshEnabled();
    void HandBackKeyboard();

    Disposition::PageEditor* editor_;
    std::unique_ptr<TextMode> textMode_;
    std::vector<std::pair<QWidget*, QString>> tips_;
    std::vector<ToolbarItem*> items_;
    std::vector<ToolBarBooleanField*> switches_;
    std::vector<ToolBarColorField*> colors_;
    ToolbarDropdownField* font_ = nullptr;
    ToolBarNumericField* size_ = nullptr;
    QToolButton* textModeButton_ = nullptr;
    QToolButton* newTextButton_ = nullptr;
    QAbstractButton* addPageButton_ = nullptr;
    std::unique_ptr<Utilities::ToolbarButtonEnabler> newRowEnabler_;
    Subscription modeSubscription_;
    Subscription textModeSubscription_;
    Subscription languageSubscription_;
    Subscription redrawSubscription_;
    Subscription styleSubscription_;
    Subscription focusSubscription_;
};

} // namespace VEXO::Editor
