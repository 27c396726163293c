/*
 * Shows the title area of the top bar and lets the user rename the project in place. Store, tab
 * and language events all lead to UpdateProjectInfos, which reads the current state afresh and
 * picks a section heading, the open project or a named pending one. A click on the name swaps the
 * label for an input field and takes over some keys; Commit or Cancel ends the edit. The editing
 * flag, the key handlers and the field's visibility belong together: a refused name can leave the
 * field open after the edit itself has stopped.
 */
#include "navigation/titlebar/ProjectBar.h"

#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "core/Log.h"
#include "core/ProjectManager.h"
#include "navigation/NavigationButton.h"
#include "navigation/chrome/ChromeLayout.h"
#include "navigation/titlebar/ProjectBarButton.h"
#include "navigation/titlebar/ProjectBottomLine.h"
#include "navigation/titlebar/ProjectTitleRule.h"
#include "ui/ColorManager.h"
#include "ui/FontManager.h"
#include "ui/InputFieldPlus.h"
#include "ui/ToastManager.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace VEXO::Navigation {

using UI::ColorManager;
using UI::FontManager;
using Tab = StateManager::NavBarTabState;
using ProjectType = Serialization::ProjectData::ProjectType;
using Step = StateManager::ProjectCreationStep;

namespace {
// The text format is fixed to plain, because a QLabel otherwise guesses and would render a text
// that looks like HTML.
QLabel* PlainLabel(QWidget* parent, int size, bool bold, const QColor& colour)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(FontManager::Themed(bold ? FontManager::BOLD : FontManager::REGULAR, size));
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour.name()));
    return label;
}

void ShowPart(QWidget* part, bool shown)
{
    // Hidden parts draw nothing and let the pointer through, as every state-driven part does.
    part->setVisible(shown);
    part->setEnabled(shown);
}
} // namespace

ProjectBar::ProjectBar(TitleFormat initial, QWidget* parent) : QWidget(parent), currentTitleFormat(initial)
{
    setObjectName(QStringLiteral("ProjectBar"));
    setGeometry(ChromeLayout::TitleSlotX, 0, ChromeLayout::TitleSlotWidth, ChromeLayout::TopBarHeight);
    const QColor main = ColorManager::Themed(ColorManager::MAIN);
    const QColor ink(0x33, 0x33, 0x40);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 6, 0, 6);
    row->setSpacing(8);

    titleSection = new QWidget(this);
    titleSection->setObjectName(QStringLiteral("ProjectBarSection"));
    auto* sectionLayout = new QVBoxLayout(titleSection);
    sectionLayout->setContentsMargins(0, 0, 0, 0);
    projectTitle = PlainLabel(titleSection, 20, true, main);
    projectTitle->setObjectName(QStringLiteral("ProjectBarSectionTitle"));
    sectionLayout->addWidget(projectTitle);

    titleProject = new QWidget(this);
    titleProject->setObjectName(QStringLiteral("ProjectBarProject"));
    auto* projectLayout = new QVBoxLayout(titleProject);
    projectLayout->setContentsMargins(0, 0, 0, 0);
    projectLayout->setSpacing(0);
    // A plain label: a project name is shown as typed, never as markup or a mnemonic.
    placeholder = PlainLabel(titleProject, 22, true, main);
    placeholder->setObjectName(QStringLiteral("ProjectTitlePlaceholder"));
    placeholder->setCursor(Qt::IBeamCursor);
    // The label and the input field have the same height, so the line below does not jump when one
    // replaces the other.
    placeholder->setFixedHeight(34);
    placeholder->setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; padding: 0 4px; border-radius: 8px; }"
                                              "QLabel:hover { background: #f1eef4; }")
                                   .arg(main.name()));
    placeholder->installEventFilter(this);
    projectTitleInputField = new UI::InputFieldPlus(titleProject);
    projectTitleInputField->setObjectName(QStringLiteral("ProjectTitleInput"));
    // The field stops accepting characters at the store's own limit, so a name that is too long
    // cannot be typed in the first place.
    projectTitleInputField->setMaxLength(ProjectManager::MaxTitleLength);
    projectTitleInputField->setFont(FontManager::Themed(FontManager::BOLD, 22));
    projectTitleInputField->setFixedHeight(34);
    projectTitleInputField->setStyleSheet(
        QStringLiteral("QLineEdit { color: %1; background: white; border: 2px solid %1; border-radius: 8px; padding: 0 4px; }")
            .arg(main.name()));
    projectTitleInputField->hide();
    projectInfos = PlainLabel(titleProject, 16, false, ink);
    projectInfos->setObjectName(QStringLiteral("ProjectBarInfos"));
    // Lined up with the name, which keeps a margin for its hover background.
    projectInfos->setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; padding: 0 4px; }").arg(ink.name()));
    projectLayout->addWidget(placeholder);
    projectLayout->addWidget(projectTitleInputField);
    projectLayout->addWidget(projectInfos);

    // Both title parts have the same stretch, but SetTitleFormat shows one at a time, and a hidden
    // widget takes no room in the layout. The visible part therefore gets all the space left of
    // the buttons.
    row->addWidget(titleSection, 1);
    row->addWidget(titleProject, 1);
    CharacterButton = new ProjectBarButton(ProjectBarButton::Icon::Characters, this);
    CharacterButton->setObjectName(QStringLiteral("ProjectBarCharacterButton"));
    ScriptButton = new ProjectBarButton(ProjectBarButton::Icon::Script, this);
    ScriptButton->setObjectName(QStringLiteral("ProjectBarScriptButton"));
    row->addWidget(CharacterButton, 0, Qt::AlignVCenter);
    row->addWidget(ScriptButton, 0, Qt::AlignVCenter);
    // The buttons lead to the steps of the open project's flow that show its characters and script.
    new NavigationButton(CharacterButton, NavigationButton::ButtonAction::GO_TO, Step::CHARACTERS_CREATION);
    new NavigationButton(ScriptButton, NavigationButton::ButtonAction::GO_TO, Step::SCRIPTING);

    connect(projectTitleInputField, &QLineEdit::editingFinished, this, [this] {
        // Enter comes through the keyboard actions; here only a click elsewhere ends the edit.
        if (editing_ && !projectTitleInputField->hasFocus())
            Commit();
    });

    // Every handler rereads the managers instead of using the event's argument, so the order in
    // which events arrive does not matter to the result.
    auto update = [this] { UpdateProjectInfos(); };
    subscriptions_.push_back(ProjectManager::OnProjectOpened.Subscribe([update](const auto&) { update(); }));
    subscriptions_.push_back(ProjectManager::OnPartialProjectCreated.Subscribe(update));
    subscriptions_.push_back(ProjectManager::OnFormatSelected.Subscribe(update));
    subscriptions_.push_back(Utilities::LocalizationManager::OnLanguageChanged.Subscribe(update));
    subscriptions_.push_back(StateManager::OnTabChanged.Subscribe([this](Tab tab) { RefreshProjectInfos(tab); }));
    subscriptions_.push_back(ProjectManager::OnProjectClosed.Subscribe([this](const auto&) {
        // The visibility test also covers a refused name whose edit has already stopped. Without
        // it the field would stay open over a project that is closed.
        if (editing_ || projectTitleInputField->isVisible())
            Cancel();
        CloseProjectInfos();
    }));

    // The first two calls give the bar a defined text and format; the last one replaces them with
    // whatever the managers report at this moment.
    CloseProjectInfos();
    SetTitleFormat(currentTitleFormat);
    UpdateProjectInfos();
}

// The key handlers hold callbacks into this object, so they are released before it goes away.
ProjectBar::~ProjectBar() { ReleaseKeys(); }

// Turns the placeholder label into something clickable: the left button's release starts the edit.
// Other buttons and events go on to the label as usual.
bool ProjectBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == placeholder && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // The press is taken so its release comes back here through the scaled canvas.
        if (event->type() == QEvent::MouseButtonRelease)
            OnStartEdit();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

QString ProjectBar::Text(const QString& key) { return GameManager::GetTextForKey(key); }

QString ProjectBar::SectionText() const { return projectTitle->text(); }

QString ProjectBar::GetProjectBottomLine(bool lineBreak) const
{
    ProjectManager* pm = ProjectManager::Instance();
    const auto project = pm ? pm->ActiveProject() : nullptr;
    // The project may be null here, for instance while a pending one is shown, and the pointer is
    // passed on as it is. The last argument is the lookup that turns language keys into text.
    return ProjectBottomLine::Get(project.get(), lineBreak, false, &ProjectBar::Text);
}

void ProjectBar::SetTitleFormat(TitleFormat format)
{
    currentTitleFormat = format;
    // The parts are switched together from one value, so exactly one of them is shown for either
    // format.
    ShowPart(titleSection, format == TitleFormat::Section);
    ShowPart(titleProject, format == TitleFormat::Project);
}

// Writes to the part that the current format shows, so SetTitleFormat has to be called first when
// both change.
void ProjectBar::SetTitle(const QString& title)
{
    if (currentTitleFormat == TitleFormat::Section)
        projectTitle->setText(title);
    else
        SetPlaceholderName(title);
}

void ProjectBar::SetPlaceholderName(const QString& name)
{
    // The full name is kept apart from the shortened text on the label. Editing starts from it and
    // Commit compares with it, so an ellipsis never ends up in a project's name.
    shownName_ = name;
    // Room left of the two buttons; a 40-character name in the title font is wider.
    const int room = ChromeLayout::TitleSlotWidth - 2 * 44 - 40;
    placeholder->setText(placeholder->fontMetrics().elidedText(name, Qt::ElideRight, room));
}

void ProjectBar::SetInfos()
{
    if (currentTitleFormat == TitleFormat::Project)
        projectInfos->setText(GetProjectBottomLine(false));
    else
        projectTitle->setText(projectTitle->text() + GetProjectBottomLine(true));
}

void ProjectBar::CloseProjectInfos()
{
    SetTitle(Text(QStringLiteral("EP_my_projects")));
    projectInfos->clear();
}

void ProjectBar::RefreshProjectInfos(Tab) { UpdateProjectInfos(); }

// Decides what the bar shows, in a fixed order: the project list's tab, then the open project,
// then a named pending project, and last the new-project heading. Each branch sets the format
// before the texts, because SetTitle and SetInfos write to the part that the format selects.
void ProjectBar::UpdateProjectInfos()
{
    placeholder->setToolTip(Text(QStringLiteral("EP_rename_hint")));
    ProjectManager* pm = ProjectManager::Instance();
    StateManager* steps = StateManager::Instance();
    // This test comes first, so the list's heading is shown even while a project is open.
    if (steps && steps->GetCurrentTab() == Tab::OPEN_PROJECT) {
        SetTitleFormat(TitleFormat::Section);
        SetTitle(Text(QStringLiteral("EP_my_projects")));
        projectInfos->clear();
        CharacterButton->hide();
        ScriptButton->hide();
        return;
    }
    const auto project = pm ? pm->ActiveProject() : nullptr;
    if (project) {
        SetTitleFormat(TitleFormat::Project);
        // A name being typed is not overwritten by a redraw (a language change, a format).
        if (!projectTitleInputField->isVisible())
            SetTitle(project->name);
        SetInfos();
        // LONG gets both buttons, SHORT gets the characters button alone, and the remaining types
        // get neither.
        CharacterButton->setVisible(project->projectType == ProjectType::LONG || project->projectType == ProjectType::SHORT);
        ScriptButton->setVisible(project->projectType == ProjectType::LONG);
        return;
    }
    CharacterButton->hide();
    ScriptButton->hide();
    // The store always holds a pending project; one without a name counts as none.
    const auto pending = pm ? pm->TemporaryProject() : nullptr;
    // A pending project is shown here as long as it has a name but no type. Once a type is chosen,
    // the bar falls through to the new-project heading.
    if (pending && pending->projectType == ProjectType::NONE && !pending->name.isEmpty()) {
        SetTitleFormat(TitleFormat::Project);
        SetTitle(pending->name);
        SetInfos();
        return;
    }
    SetTitleFormat(TitleFormat::Section);
    SetTitle(Text(QStringLiteral("EP_new_project")));
    projectInfos->clear();
}

void ProjectBar::OnStartEdit()
{
    // A second start would register the key handlers again and replace what the user has typed so
    // far by a new selection.
    if (editing_)
        return;
    editing_ = true;
    // A refused name typed earlier is still there to be mended; else start from the name.
    if (!projectTitleInputField->isVisible())
        projectTitleInputField->setText(shownName_);
    placeholder->hide();
    projectTitleInputField->show();
    projectTitleInputField->setFocus(Qt::MouseFocusReason);
    // With the whole name selected, typing replaces it at once.
    projectTitleInputField->selectAll();
    // While the name is typed, the arrows and Delete never reach the page or other screens.
    const auto nothing = [] {};
    keys_.clear();
    keys_.emplace_back(UI::KeyAction::MoveRight, nothing);
    keys_.emplace_back(UI::KeyAction::MoveLeft, nothing);
    keys_.emplace_back(UI::KeyAction::MoveUp, nothing);
    keys_.emplace_back(UI::KeyAction::MoveDown, nothing);
    // Enter and Escape arrive as key actions and not through the field's signals; the empty
    // callbacks around them are there to hold their keys.
    keys_.emplace_back(UI::KeyAction::Confirm, [this] { Commit(); });
    keys_.emplace_back(UI::KeyAction::Delete, nothing);
    keys_.emplace_back(UI::KeyAction::Abort, [this] { Cancel(); });
}

// Gives the keys back to the other screens. It may be called with no handlers held, in which case
// it does nothing.
void ProjectBar::ReleaseKeys()
{
    for (UI::KeyHandler& key : keys_)
        key.Release();
    keys_.clear();
}

void ProjectBar::OnEndEdit()
{
    // The flag goes down before the field is hidden. Hiding a focused field takes its focus away
    // and can emit editingFinished, whose handler would otherwise commit a second time.
    editing_ = false;
    ReleaseKeys();
    projectTitleInputField->clear();
    projectTitleInputField->hide();
    // The label still has the last accepted name, so a cancelled edit needs nothing restored.
    placeholder->show();
    if (projectTitleInputField->hasFocus())
        projectTitleInputField->clearFocus();
}

// Runs both for Enter and for a click elsewhere. The edit closes when there is nothing to change
// or the rename succeeds; a refusal leaves the field open.
void ProjectBar::Commit()
{
    const QString typed = projectTitleInputField->text();
    // A blank or unchanged name counts as no edit, so nothing is checked or written and no message
    // appears.
    if (typed.trimmed().isEmpty() || typed == shownName_) {
        OnEndEdit();
        return;
    }
    const Result r = EditProjectTitle(typed);
    if (!r) {
        // The typed name stays in the field so the user can mend it.
        Utilities::ToastManager::Toast(GameManager::GetSafeTextForKey(r.key), Utilities::ToastManager::ToastStyle::Alert);
        // After Enter the field still has the focus, so editing simply goes on. After a click
        // elsewhere the keys are returned, so the arrows work on the page again while the refused
        // text stays visible.
        if (!projectTitleInputField->hasFocus()) {
            editing_ = false;
            ReleaseKeys();
        }
        return;
    }
    OnEndEdit();
}

void ProjectBar::Cancel() { OnEndEdit(); }

// Renames the open project, or else the pending one, and returns a failure whose key Commit shows
// as a message. The label is updated after the checks and the write have passed, so a refused name
// never reaches it.
Result ProjectBar::EditProjectTitle(const QString& newName)
{
    if (newName.trimmed().isEmpty())
        return Result::Ok();
    ProjectManager* pm = ProjectManager::Instance();
    if (!pm)
        return Result::Fail(QStringLiteral("TO_save_failed"), QStringLiteral("no project store"));
    if (const auto project = pm->ActiveProject()) {
        // The project's own id goes along with the list, so the rule can tell the project being
        // renamed from the others.
        if (Result r = ProjectTitleRule::CheckRename(newName, project->id, pm->AvailableProjects()); !r)
            return r;
        // The write takes no name, so the record has to carry the new one beforehand. The old name
        // is kept to undo the change when writing fails; otherwise memory and disk would disagree.
        const QString old = project->name;
        project->name = newName;
        if (Result w = pm->WriteActiveProjectRecord(); !w) {
            Log::Warning(QStringLiteral("Project not renamed: %1").arg(w.detail));
            project->name = old;
            return Result::Fail(QStringLiteral("TO_save_failed"), w.detail);
        }
    } else if (const auto pending = pm->TemporaryProject()) {
        // A pending project has its title checked on its own, without the list of existing
        // projects, and is changed in memory with no write here.
        if (Result r = ProjectManager::CheckTitle(newName); !r)
            return r;
        pending->name = newName;
    }
    SetPlaceholderName(newName);
    return Result::Ok();
}

} // namespace VEXO::Navigation
