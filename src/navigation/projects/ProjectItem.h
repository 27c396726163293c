#pragma once

#include "core/Event.h"
#include "core/records/ProjectData.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <memory>

class QLabel;
class QPushButton;

namespace VEXO::Navigation {

class ProjectsDisplay;
class ProjectTypeIcon;

// One card of the project list: cover, name, last-saved date, format label, page counter and
// type badge. A click opens the project; the pencil opens the cover-edit panel, the bin asks
// before deleting. Cards are pooled by the list and refilled, never rebuilt.
class ProjectItem : public QWidget {
    Q_OBJECT
public:
    using ProjectData = Serialization::ProjectData;

    static constexpr int CardWidth = 236;
    static constexpr int CardHeight = 300;
    static constexpr int CoverHeight = 148;

    explicit ProjectItem(ProjectsDisplay* display, QWidget* parent = nullptr);

    // Fills the card; a null project leaves the card empty.
    void SetProject(std::shared_ptr<ProjectData> project);
    const std::shared_ptr<ProjectData>& Project() const { return project_; }

    void OnClick();
    void SendProject();
    void Select();
    void DeSelect();
    bool IsSelected() const { return isSelected; }

    void Edit();
    void QuitEdit();
    bool IsEditing() const { return editing_; }
    void EditProjectProfile();
    // A null picture changes nothing; a cancelled pick leaves no pending state.
    void ChangeProjectProfile(const QImage& newIcon);
    void SaveProfileIcon();
    void AbortEdit();
    bool IsPicking() const { return picking_; }

    void Delete();

    // What the card shows.
    QString Title() const { return title_; }
    QString DateText() const;
    QString FormatText() const;
    QString PagesText() const;
    const QImage& Cover() const { return cover_; }
    // The cover's drawn size (cover fit), and whether a cover is drawn at all.
    QSizeF CoverSize() const { return coverSize_; }
    bool CoverShown() const { return !cover_.isNull(); }
    ProjectTypeIcon* TypeIcon() const { return typeIcon_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void LoadCover();
    void ShowCover(const QImage& picture);
    void RefreshTexts();
    QRectF CoverRect() const;

    QPointer<ProjectsDisplay> display_;
    std::shared_ptr<ProjectData> project_;
    QString title_;
    QImage cover_;
    QSizeF coverSize_;
    bool isSelected = false;
    bool editing_ = false;
    bool picking_ = false;
    ProjectTypeIcon* typeIcon_;
    QLabel* date_;
    QLabel* format_;
    QLabel* pages_;
    QLabel* pagesCaption_;
    QPushButton* editButton_;
    QPushButton* deleteButton_;
    QWidget* editPanel_;
    QPushButton* pickButton_;
    QPushButton* cancelButton_;
    Subscription languageChanged_;
};

} // namespace VEXO::Navigation
