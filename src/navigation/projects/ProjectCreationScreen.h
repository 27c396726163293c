#pragma once

#include "core/Event.h"
#include "core/records/ProjectData.h"

#include <QWidget>

#include <vector>

class QLabel;
class QPushButton;

namespace VEXO::Navigation {

class CreateProjectButton;
class ProjectTypeCard;

// The whole-canvas page of the creation tab, before a project exists: at the first creation
// step the new project is named, at TYPE_OF_PROJECT its type is chosen from five cards, which
// creates the project and starts its flow.
class ProjectCreationScreen : public QWidget {
    Q_OBJECT
public:
    using ProjectType = Serialization::ProjectData::ProjectType;

    explicit ProjectCreationScreen(QWidget* parent = nullptr);

    // Creates the pending project with `type`; a refusal is told in a toast and, when no
    // project was pending, the flow goes back to naming one.
    void ChooseType(ProjectType type);

    QWidget* NamePanel() const { return namePanel_; }
    QWidget* TypePanel() const { return typePanel_; }
    CreateProjectButton* Form() const { return form_; }
    const std::vector<ProjectTypeCard*>& TypeCards() const { return cards_; }
    QLabel* PendingName() const { return pendingName_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ShowPendingName();

    QWidget* namePanel_;
    QWidget* typePanel_;
    CreateProjectButton* form_;
    QLabel* pendingName_;
    QPushButton* back_;
    std::vector<ProjectTypeCard*> cards_;
    Subscription languageChanged_;
    Subscription partialCreated_;
};

} // namespace VEXO::Navigation
