#pragma once

#include "core/Event.h"
#include "core/records/AssetData.h"

#include <QPointer>
#include <QUuid>
#include <QWidget>

#include <memory>
#include <vector>

class QPushButton;

namespace VEXO::Editor {
class AssetItem;
}

namespace VEXO::Editor::Disposition {

class EditorView;
class PageEditor;
class WCase;

// A stand-in until the library panel and the selection land, a column of buttons beside the
// page: "Import picture" picks a file, imports it into the project's store and places it in the
// target panel; the others layer, mirror and turn the target picture. A press on the page makes
// the panel under it the target, and the picture under it (if any) the target picture.
//
// The target picture is held with the record it showed: once the panel is rebuilt (undo, redo,
// page switch) or the picture deleted, that record is no longer shown and nothing acts on it.
class PictureTools : public QWidget {
    Q_OBJECT
public:
    PictureTools(PageEditor* editor, EditorView* view, QWidget* parent = nullptr);
    ~PictureTools() override;

    QPushButton* ImportButton() const { return importButton_; }
    // The target picture while it is still shown, else nullptr.
    AssetItem* Target() const;
    WCase* TargetCase() const;
    // Places pictures of the project's store in the target panel (the focused one, else the
    // first) and makes the last one the target; one undo step.
    void Place(const std::vector<QUuid>& pictures);
    // What a press at `viewPos` of the view targets.
    void PressAt(const QPoint& viewPos);
    void Refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Target(AssetItem* item);
    QPushButton* Button(const char* objectName, const char* key);
    void Act(void (AssetItem::*operation)());

    PageEditor* editor_;
    QPointer<EditorView> view_;
    QPointer<QWidget> viewport_;
    QPushButton* importButton_;
    QPushButton* upButton_;
    QPushButton* downButton_;
    QPushButton* mirrorButton_;
    QPushButton* rotateButton_;
    std::vector<std::pair<QPushButton*, const char*>> texts_;
    QPointer<AssetItem> target_;
    std::weak_ptr<Serialization::AssetData> targetRecord_;
    QPointer<WCase> targetCase_;
    Subscription languageSubscription_;
    Subscription redrawSubscription_;
    Subscription deletedSubscription_;
};

} // namespace VEXO::Editor::Disposition
