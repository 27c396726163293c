#pragma once

#include "core/Event.h"
#include "navigation/StateManager.h"

#include <QWidget>

#include <vector>

class QLabel;

namespace VEXO::Navigation {

class ProjectBarButton;

// The title bar of the phone layout: one text with the project name and, below it, its type
// and format; "My projects" on the project list.
class ProjectBarMobile : public QWidget {
    Q_OBJECT
public:
    explicit ProjectBarMobile(QWidget* parent = nullptr);

    QLabel* projectTitle;
    ProjectBarButton* CharacterButton;
    ProjectBarButton* ScriptButton;

    void UpdateProjectInfos();
    void RefreshProjectInfos(StateManager::NavBarTabState newState);
    void CloseProjectInfos();
    QString GetProjectBottomLine() const;

private:
    std::vector<Subscription> subscriptions_;
};

} // namespace VEXO::Navigation
