#pragma once

#include "core/Event.h"
#include "core/records/AssetData.h"

#include <QPointer>
#include <QUuid>
#include <QWidget>

#include <memory>
#include <vector>

namespace VEXO::Utilities {
class ToolbarButtonEnabler;
}

class QPushButton;

namespace VEXO::Editor {
class AssetItem;
}

namespace VEXO::Editor::Disposition {

class EditorView;
class PageEditor;
class TextTools;
class WCase;

// A stand-in until the library panel and the toolbar land, a column of buttons beside the
// page: "Import picture" picks a file, imports it into the project's store and places it in the
// target panel; the others layer, mirror and turn the target picture. The targets are the
// editor's focus (EditorManager): the focused picture, and the focused panel.
//
// The focus forgets a picture once its panel is rebuilt (undo, redo, page switch) or the
// picture is deleted, so nothing acts on a picture no longer shown.
class PictureTools : public QWidget {
    Q_OBJECT
public:
    PictureTools(PageEditor* editor, EditorView* view, QWidget* parent = nullptr);
    ~PictureTools() override;

    QPushButton* ImportButton() const { return importButton_; }
    // The text entries below the picture buttons.
    TextTools* Texts() const { return textTools_; }
    // Stand-ins for the toolbar's zoom, save and new-row buttons.
    QPushButton* ZoomInButton() const { return zoomInButton_; }
    QPushButton* ZoomOutButton() const { return zoomOutButton_; }
    QPushButton* SaveButton() const { return saveButton_; }
    QPushButton* NewRowButton() const { return newRowButton_; }
    // The target picture while it is still shown, else nullptr.
    AssetItem* Target() const;
    WCase* TargetCase() const;
    // Places pictures of the project's store in the target panel (the focused one, else the
    // first) and makes the last one the target; one undo step.
    void Place(const std::vector<QUuid>& pictures);
    void Refresh();

private:
    void Target(AssetItem* item);
    QPushButton* Button(const char* objectName, const char* key);
    void Act(void (AssetItem::*operation)());

    PageEditor* editor_;
    QPointer<EditorView> view_;
    QPushButton* importButton_;
    QPushButton* upButton_;
    QPushButton* downButton_;
    QPushButton* mirrorButton_;
    QPushButton* rotateButton_;
    TextTools* textTools_ = nullptr;
    QPushButton* zoomInButton_;
    QPushButton* zoomOutButton_;
    QPushButton* saveButton_;
    QPushButton* newRowButton_;
    std::unique_ptr<Utilities::ToolbarButtonEnabler> newRowEnabler_;
    std::vector<std::pair<QPushButton*, const char*>> texts_;
    Subscription languageSubscription_;
    Subscription redrawSubscription_;
    Subscription deletedSubscription_;
    Subscription focusSubscription_;
};

} // namespace VEXO::Editor::Disposition
