/*
 * Shows one label whose text is worked out again from the shared managers on nearly every
 * notification. The constructor builds the label, subscribes to the project, language and tab
 * events and then fills in the first text. UpdateProjectInfos makes the choice: the project list
 * tab goes before an open project, that before a pending one, and the new project title is the
 * fallback. CloseProjectInfos skips this choice and sets the list title directly.
 */
#include "navigation/titlebar/ProjectBarMobile.h"

#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "core/ProjectManager.h"
#include "navigation/chrome/ChromeLayout.h"
#include "navigation/titlebar/ProjectBarButton.h"
#include "navigation/titlebar/ProjectBottomLine.h"
#include "ui/ColorManager.h"
#include "ui/FontManager.h"

#include <QHBoxLayout>
#include <QLabel>

namespace VEXO::Navigation {

using Tab = StateManager::NavBarTabState;
using ProjectType = Serialization::ProjectData::ProjectType;

namespace {
QString Text(const QString& key) { return GameManager::GetTextForKey(key); }
} // namespace

ProjectBarMobile::ProjectBarMobile(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ProjectBarMobile"));
    setGeometry(ChromeLayout::TitleSlotX, 0, ChromeLayout::TitleSlotWidth, ChromeLayout::TopBarHeight);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 4, 0, 4);
    projectTitle = new QLabel(this);
    projectTitle->setObjectName(QStringLiteral("ProjectBarMobileTitle"));
    projectTitle->setTextFormat(Qt::PlainText);
    projectTitle->setFont(UI::FontManager::Themed(UI::FontManager::BOLD, 20));
    projectTitle->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(UI::ColorManager::Themed(UI::ColorManager::MAIN).name()));
    row->addWidget(projectTitle, 1);
    // Kept for the scene's bindings; the phone layout never shows them.
    CharacterButton = new ProjectBarButton(ProjectBarButton::Icon::Characters, this);
    ScriptButton = new ProjectBarButton(ProjectBarButton::Icon::Script, this);
    CharacterButton->hide();
    ScriptButton->hide();

    auto update = [this] { UpdateProjectInfos(); };
    // The handlers capture `this`, so their subscriptions are kept in a member that lasts as long
    // as the widget.
    subscriptions_.push_back(ProjectManager::OnProjectOpened.Subscribe([update](const auto&) { update(); }));
    subscriptions_.push_back(ProjectManager::OnPartialProjectCreated.Subscribe(update));
    subscriptions_.push_back(ProjectManager::OnFormatSelected.Subscribe(update));
    // The label holds resolved text, not keys, so a language change has to build it again.
    subscriptions_.push_back(Utilities::LocalizationManager::OnLanguageChanged.Subscribe(update));
    subscriptions_.push_back(StateManager::OnTabChanged.Subscribe([this](Tab tab) { RefreshProjectInfos(tab); }));
    subscriptions_.push_back(ProjectManager::OnProjectClosed.Subscribe([this](const auto&) { CloseProjectInfos(); }));
    CloseProjectInfos();
    // Reads the current state instead of waiting for an event, so a bar built while a project is
    // open can show its name from the start.
    UpdateProjectInfos();
}

QString ProjectBarMobile::GetProjectBottomLine() const
{
    ProjectManager* pm = ProjectManager::Instance();
    const auto project = pm ? pm->ActiveProject() : nullptr;
    // The result begins with a line break, so it can be appended straight to the name; with no
    // project it is empty.
    return ProjectBottomLine::Get(project.get(), true, true, &Text);
}

void ProjectBarMobile::CloseProjectInfos() { projectTitle->setText(Text(QStringLiteral("EP_my_projects"))); }

// The argument is ignored: the tab is read back from StateManager, which must therefore hold the
// new tab before it raises OnTabChanged.
void ProjectBarMobile::RefreshProjectInfos(Tab) { UpdateProjectInfos(); }

void ProjectBarMobile::UpdateProjectInfos()
{
    StateManager* steps = StateManager::Instance();
    // Tested first, so the list title shows even while a project is still active.
    if (steps && steps->GetCurrentTab() == Tab::OPEN_PROJECT) {
        projectTitle->setText(Text(QStringLiteral("EP_my_projects")));
        return;
    }
    ProjectManager* pm = ProjectManager::Instance();
    CharacterButton->hide();
    ScriptButton->hide();
    if (const auto project = pm ? pm->ActiveProject() : nullptr) {
        projectTitle->setText(project->name + GetProjectBottomLine());
        return;
    }
    const auto pending = pm ? pm->TemporaryProject() : nullptr;
    // A pending name shows only outside the mobile version and while no type is chosen; once the
    // type is set, the text falls back to the new project title.
    if (!GameManager::IsMobileVersion() && pending && pending->projectType == ProjectType::NONE && !pending->name.isEmpty()) {
        projectTitle->setText(pending->name);
        return;
    }
    projectTitle->setText(Text(QStringLiteral("EP_new_project")));
}

} // namespace VEXO::Navigation
