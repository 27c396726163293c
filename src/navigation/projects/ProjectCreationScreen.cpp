/*
 * Builds the two panels of project creation, one for the name and one for the type, and ties each
 * to its step of the state machine. The name form makes the pending project, whose name then
 * appears above the type cards. A click on a card goes to ChooseType, which creates the project
 * through ProjectActions and then opens its tab or shows why it failed. The pending name is
 * refreshed by two events, a new pending project and a language change. Both panels cover the
 * whole screen.
 */
#include "navigation/projects/ProjectCreationScreen.h"

#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "core/ProjectManager.h"
#include "navigation/StateElementAdapter.h"
#include "navigation/StateManager.h"
#include "navigation/StepElement.h"
#include "navigation/TabElement.h"
#include "navigation/projects/CreateProjectButton.h"
#include "navigation/projects/ProjectActions.h"
#include "navigation/projects/ProjectLook.h"
#include "navigation/projects/ProjectTypeCard.h"
#include "ui/LocalizedText.h"
#include "ui/ToastManager.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace VEXO::Navigation {

using Step = StateManager::ProjectCreationStep;

namespace {
// Makes a label in the title or the body style and binds it to a language key. The caller still
// has to put it in a layout.
QLabel* Label(const QString& name, const QString& key, bool title, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    if (title) {
        ProjectLook::Title(label);
    } else {
        ProjectLook::Body(label);
        label->setAlignment(Qt::AlignCenter);
    }
    new Utilities::LocalizedText(label, key);
    return label;
}
} // namespace

ProjectCreationScreen::ProjectCreationScreen(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ProjectCreationScreen"));

    namePanel_ = new QWidget(this);
    namePanel_->setObjectName(QStringLiteral("ProjectNamePanel"));
    auto* nameColumn = new QVBoxLayout(namePanel_);
    // The panel reaches up to the screen's top edge, so the top bar's height is added to the
    // margin to keep the title below the bar.
    nameColumn->setContentsMargins(263, ProjectLook::TopBarHeight + 110, 263, 120);
    nameColumn->setSpacing(0);
    nameColumn->addWidget(Label(QStringLiteral("ProjectNameTitle"), QStringLiteral("EP_new_project_title"), true, namePanel_));
    nameColumn->addSpacing(14);
    nameColumn->addWidget(Label(QStringLiteral("ProjectNameHint"), QStringLiteral("EP_new_project_desc"), false, namePanel_));
    nameColumn->addSpacing(40);
    form_ = new CreateProjectButton(namePanel_);
    nameColumn->addWidget(form_);
    nameColumn->addStretch(1);

    typePanel_ = new QWidget(this);
    typePanel_->setObjectName(QStringLiteral("ProjectTypePanel"));
    auto* typeColumn = new QVBoxLayout(typePanel_);
    typeColumn->setContentsMargins(40, ProjectLook::TopBarHeight + 40, 40, 110);
    typeColumn->setSpacing(0);
    typeColumn->addWidget(Label(QStringLiteral("ProjectTypeTitle"), QStringLiteral("EP_type_title"), true, typePanel_));
    typeColumn->addSpacing(8);
    pendingName_ = new QLabel(typePanel_);
    pendingName_->setObjectName(QStringLiteral("ProjectTypePendingName"));
    // The project name is free text typed by the user; as plain text, a name such as "<b>Moon</b>"
    // shows its signs instead of turning bold.
    pendingName_->setTextFormat(Qt::PlainText);
    ProjectLook::Body(pendingName_);
    pendingName_->setAlignment(Qt::AlignCenter);
    typeColumn->addWidget(pendingName_);
    typeColumn->addSpacing(30);
    auto* cardsRow = new QHBoxLayout;
    cardsRow->setSpacing(20);
    // Equal stretches on both sides keep the cards centred when the row is wider than they are.
    cardsRow->addStretch(1);
    for (ProjectType type : {ProjectType::SHORT, ProjectType::LONG, ProjectType::FREE, ProjectType::DISCOVER, ProjectType::EXPLORE}) {
        auto* card = new ProjectTypeCard(type, typePanel_);
        // The type is captured by value because the loop variable no longer exists when the click
        // arrives.
        connect(card, &QAbstractButton::clicked, this, [this, type] { ChooseType(type); });
        cards_.push_back(card);
        cardsRow->addWidget(card);
    }
    cardsRow->addStretch(1);
    typeColumn->addLayout(cardsRow);
    typeColumn->addSpacing(28);
    auto* backRow = new QHBoxLayout;
    back_ = new QPushButton(typePanel_);
    back_->setObjectName(QStringLiteral("ProjectTypeBack"));
    ProjectLook::Secondary(back_);
    new Utilities::LocalizedText(back_, QStringLiteral("GE_back"));
    // The state machine is looked up at each click, so the button does nothing while there is
    // none.
    connect(back_, &QPushButton::clicked, this, [] {
        if (StateManager* machine = StateManager::Instance())
            machine->PreviousCreationStep();
    });
    backRow->addStretch(1);
    backRow->addWidget(back_);
    backRow->addStretch(1);
    typeColumn->addLayout(backRow);
    typeColumn->addStretch(1);

    // The pending line joins a translated text with a project name, so it is rebuilt here and not
    // left to a LocalizedText as the fixed labels are.
    languageChanged_ = Utilities::LocalizationManager::OnLanguageChanged.Subscribe([this] {
        for (ProjectTypeCard* card : cards_)
            card->update();
        ShowPendingName();
    });
    partialCreated_ = ProjectManager::OnPartialProjectCreated.Subscribe([this] { ShowPendingName(); });
    // A project may already be pending when the screen is built, and its event would not come
    // again.
    ShowPendingName();

    // Each panel belongs to one creation step, while the screen as a whole belongs to the
    // CREATE_PROJECT tab. The elements are handed over as unique pointers, so the screen keeps no
    // hold on them.
    StateElementAdapter::Attach(namePanel_, std::make_unique<StepElement>(std::vector<Step>{Step::NEW_PROJECT}, true));
    StateElementAdapter::Attach(typePanel_, std::make_unique<StepElement>(std::vector<Step>{Step::TYPE_OF_PROJECT}, true));
    StateElementAdapter::Attach(this, std::make_unique<TabElement>(std::vector<TabElement::Tab>{TabElement::Tab::CREATE_PROJECT}));
}

void ProjectCreationScreen::ChooseType(ProjectType type)
{
    ProjectManager* store = ProjectManager::Instance();
    if (!store)
        return;
    StateManager* machine = StateManager::Instance();
    bool told = false;
    const Result r = ProjectActions::CreateOfType(*store, type, &told);
    if (!r) {
        // A failed save has already been reported to the user, so a toast here would tell of the
        // same failure twice.
        if (!told)
            Utilities::ToastManager::Toast(GameManager::GetSafeTextForKey(r.key), Utilities::ToastManager::ToastStyle::Alert);
        // Without a pending project there is nothing to give a type to: name one first.
        const auto pending = store->TemporaryProject();
        // The pending project is read again after the failure, so the flow goes back only when
        // there is none with an id. After other failures the type cards stay, and another choice
        // can be made.
        if (machine && (!pending || pending->id.isEmpty()))
            machine->ResetCreationFlow();
        return;
    }
    // The next new project starts again at its name; the new one's flow is under its own tab.
    if (machine) {
        machine->ResetCreationFlow();
        machine->OpenActiveProjectTab();
    }
}

void ProjectCreationScreen::ShowPendingName()
{
    ProjectManager* store = ProjectManager::Instance();
    const auto pending = store ? store->TemporaryProject() : nullptr;
    // With no store, no pending project or an empty name the line is blank. Otherwise the name
    // replaces the marker in the translated text: "Type for %1" and "Moon" would give "Type for
    // Moon".
    pendingName_->setText(pending && !pending->name.isEmpty()
                              ? GameManager::GetSafeTextForKey(QStringLiteral("EP_type_for")).arg(pending->name)
                              : QString());
}

void ProjectCreationScreen::resizeEvent(QResizeEvent* event)
{
    // The panels are in no layout of this widget, so they get their size only here. Both are set
    // each time, so the one not in use also has the right size when its step comes.
    namePanel_->setGeometry(rect());
    typePanel_->setGeometry(rect());
    QWidget::resizeEvent(event);
}

void ProjectCreationScreen::paintEvent(QPaintEvent*)
{
    // The temporary painter ends with this statement, before the child panels paint over the
    // background.
    QPainter(this).fillRect(rect(), ProjectLook::Background());
}

} // namespace VEXO::Navigation
