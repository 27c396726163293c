#pragma once

#include "ui/KeyHandler.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace VEXO::Editor::Interfaces {
class PageProjectViewList;
}

namespace VEXO::Editor::Disposition {

class PageEditor;
class PagePreview;

// The project view of the page-list style, shown at the project's page overview step: the
// project's first page in the preview, a new-page and a delete button, and the grid of pages.
// While it shows, the delete key deletes the selected page (after asking).
class PageProjectScreen : public QWidget {
    Q_OBJECT
public:
    explicit PageProjectScreen(PageEditor* editor, QWidget* parent = nullptr);
    ~PageProjectScreen() override;

    Interfaces::PageProjectViewList* List() const { return list_; }
    PagePreview* Preview() const { return preview_; }
    QPushButton* NewPageButton() const { return newPage_; }
    QPushButton* DeleteButton() const { return delete_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Refresh();
    void RefreshButtons();

    PageEditor* editor_;
    Interfaces::PageProjectViewList* list_;
    PagePreview* preview_;
    QPushButton* newPage_;
    QPushButton* delete_;
    UI::KeyHandler deleteKey_;
};

} // namespace VEXO::Editor::Disposition
