#pragma once

#include "core/Event.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <vector>

class QLabel;
class QScrollArea;

namespace VEXO::Navigation {

class NewProjectCard;
class ProjectItem;

// The card list of the active profile's projects, in the store's order, followed by the
// new-project card. Cards are pooled: a refresh refills them and hides the surplus, so the
// i-th card always shows the i-th project of the store. The name filter shows only the cards
// whose project name contains its text.
class ProjectsDisplay : public QWidget {
    Q_OBJECT
public:
    static constexpr int Gap = 24;
    static constexpr int Margin = 36;

    explicit ProjectsDisplay(QWidget* parent = nullptr);
    ~ProjectsDisplay() override;

    // Subscribes to the store's list events and builds the first pool.
    void Start();

    void Refresh();
    void AddProject();
    void Filter(const QString& compare);
    void InitiateAllProjects();
    void EmptyAllProject();

    // The focused card carries the selection mark; focusing another deselects it.
    void FocusProject(ProjectItem* item);
    void UnFocusProject();
    ProjectItem* FocusedProject() const;

    const std::vector<QPointer<ProjectItem>>& Pool() const { return projectpool; }
    // The cards shown now, in order.
    std::vector<ProjectItem*> ShownCards() const;
    NewProjectCard* NewProjectButton() const { return newProjectButton; }
    QLabel* NoProjectsDisplay() const { return noProjectsDisplay; }
    QLabel* EmptyListHint() const { return emptyHint_; }
    QScrollArea* Scroll() const { return scroll_; }

    // Starts the creation flow on its first step, under the creation tab.
    static void StartNewProject();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Relayout();
    void UpdateEmptyHint();
    void ReportUnreadable();

    std::vector<QPointer<ProjectItem>> projectpool;
    QScrollArea* scroll_;
    QWidget* projectPanel;
    NewProjectCard* newProjectButton;
    QLabel* noProjectsDisplay;
    QLabel* emptyHint_;
    QPointer<ProjectItem> focused_;
    int filled_ = 0; // cards the last refresh filled
    QString filter_;
    QStringList reportedUnreadable_;
    bool phoneLayout_ = false;
    Subscription added_;
    Subscription updated_;
};

} // namespace VEXO::Navigation
