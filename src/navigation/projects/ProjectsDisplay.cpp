/*
 * Shows the store's projects as a scrolling grid of pooled cards, together with a new-project card
 * and two message labels. Start subscribes to the store and builds the pool; from then on Refresh
 * copies the store's list into the cards, and Filter decides which of them stay visible. Both
 * finish in Relayout, which works from each card's hidden flag, so visibility must be settled
 * before it runs. The pool, the number of filled cards and the remembered filter text are the
 * shared state, and pool entries are guarded pointers because a card may be destroyed elsewhere.
 */
#include "navigation/projects/ProjectsDisplay.h"

#include "core/GameManager.h"
#include "core/ProjectManager.h"
#include "navigation/StateManager.h"
#include "navigation/projects/NewProjectCard.h"
#include "navigation/projects/ProjectFilterRule.h"
#include "navigation/projects/ProjectItem.h"
#include "navigation/projects/ProjectLook.h"
#include "ui/ColorManager.h"
#include "ui/FontManager.h"
#include "ui/LocalizedText.h"
#include "ui/ToastManager.h"

#include <QLabel>
#include <QScrollArea>
#include <QEvent>
#include <QScrollBar>

namespace VEXO::Navigation {

using UI::ColorManager;
using UI::FontManager;

ProjectsDisplay::ProjectsDisplay(QWidget* parent) : QWidget(parent), phoneLayout_(GameManager::IsMobileVersion())
{
    setObjectName(QStringLiteral("ProjectsDisplay"));
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("ProjectScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setStyleSheet(QStringLiteral(
        "QScrollArea, #ProjectPanel { background: transparent; }"
        "QScrollBar:vertical { background: transparent; width: 14px; margin: 6px 3px; }"
        "QScrollBar::handle:vertical { background: rgba(39,53,106,80); border-radius: 4px; min-height: 48px; }"
        "QScrollBar::handle:vertical:hover { background: rgba(39,53,106,140); }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }"));
    // The viewport paints no background of its own, so the page behind the list shows through.
    scroll_->viewport()->setAutoFillBackground(false);
    projectPanel = new QWidget;
    projectPanel->setObjectName(QStringLiteral("ProjectPanel"));
    scroll_->setWidget(projectPanel);
    // The panel keeps the size that Relayout gives it; if the scroll area resized it to the
    // viewport, there would be nothing to scroll.
    scroll_->setWidgetResizable(false);
    // The cards flow with the viewport's width, which the scroll area settles after its own resize.
    scroll_->viewport()->installEventFilter(this);

    newProjectButton = new NewProjectCard(projectPanel);
    newProjectButton->setObjectName(QStringLiteral("ProjectNewButton"));
    newProjectButton->setFixedSize(ProjectItem::CardWidth, ProjectItem::CardHeight);
    new Utilities::LocalizedText(newProjectButton, QStringLiteral("EP_new_project"));
    connect(newProjectButton, &QAbstractButton::clicked, this, [] { StartNewProject(); });

    // The two messages are children of this widget and not of the panel, so they stay in place
    // when the list scrolls.
    noProjectsDisplay = new QLabel(this);
    noProjectsDisplay->setObjectName(QStringLiteral("ProjectNoResults"));
    noProjectsDisplay->setAlignment(Qt::AlignCenter);
    noProjectsDisplay->setWordWrap(true);
    noProjectsDisplay->setFont(FontManager::Themed(FontManager::REGULAR, 24));
    noProjectsDisplay->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                                         .arg(ProjectLook::Rgba(ColorManager::Themed(ColorManager::GREY))));
    new Utilities::LocalizedText(noProjectsDisplay, QStringLiteral("EP_no_results"));
    noProjectsDisplay->hide();

    emptyHint_ = new QLabel(this);
    emptyHint_->setObjectName(QStringLiteral("ProjectEmptyHint"));
    emptyHint_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    emptyHint_->setWordWrap(true);
    emptyHint_->setFont(FontManager::Themed(FontManager::REGULAR, 24));
    emptyHint_->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                                  .arg(ProjectLook::Rgba(ColorManager::Themed(ColorManager::ALTERNATIVE))));
    new Utilities::LocalizedText(emptyHint_, QStringLiteral("EP_no_projects"));
    emptyHint_->hide();
}

ProjectsDisplay::~ProjectsDisplay() = default;

void ProjectsDisplay::Start()
{
    // The added event just grows the pool by one hidden card. It is the updated event, through
    // Refresh, that gives cards their project and shows them.
    added_ = ProjectManager::OnProjectsAvailableAdded.Subscribe([this] { AddProject(); });
    updated_ = ProjectManager::OnProjectsAvailableUpdated.Subscribe([this] { Refresh(); });
    InitiateAllProjects();
}

// Builds one card per stored project before filling them. A repeated call appends further cards,
// which Refresh then hides as surplus.
void ProjectsDisplay::InitiateAllProjects()
{
    if (ProjectManager* store = ProjectManager::Instance())
        for (std::size_t i = 0; i < store->AvailableProjects().size(); ++i)
            AddProject();
    Refresh();
}

void ProjectsDisplay::AddProject()
{
    // The panel is the card's Qt parent and owns it; the pool merely watches it.
    auto* card = new ProjectItem(this, projectPanel);
    card->setObjectName(QStringLiteral("ProjectCard%1").arg(projectpool.size()));
    // A new card has no project yet, so it stays hidden until Refresh fills it.
    card->hide();
    projectpool.emplace_back(card);
}

void ProjectsDisplay::Refresh()
{
    ProjectManager* store = ProjectManager::Instance();
    // The list is copied, so the loop below keeps working on one state of it even if the store's
    // own list changes meanwhile.
    const auto projects = store ? store->AvailableProjects() : std::vector<std::shared_ptr<Serialization::ProjectData>>{};
    const std::size_t n = projects.size();
    // The pool grows here but does not shrink. With five cards and three projects, cards 0 to 2
    // are filled and cards 3 and 4 are hidden for later use.
    while (projectpool.size() < n)
        AddProject();
    for (std::size_t i = 0; i < projectpool.size(); ++i) {
        ProjectItem* card = projectpool[i];
        if (!card)
            continue;
        if (i < n) {
            card->SetProject(projects[i]);
            card->show();
        } else {
            // A card about to disappear must not keep the selection, or FocusedProject would
            // return a card the user cannot see.
            if (card == focused_)
                UnFocusProject();
            card->hide();
        }
    }
    // This has to be set before Filter and UpdateEmptyHint, which both read it.
    filled_ = int(n);
    // A refresh shows every filled card; a filter typed before it applies again.
    if (!filter_.isEmpty())
        Filter(filter_);
    else {
        newProjectButton->show();
        noProjectsDisplay->hide();
    }
    UpdateEmptyHint();
    Relayout();
    ReportUnreadable();
}

// The list is where a missing project would be noticed, so it says which could not be read;
// once per set, not at every redraw.
void ProjectsDisplay::ReportUnreadable()
{
    ProjectManager* store = ProjectManager::Instance();
    const QStringList unreadable = store ? store->UnreadableProjects() : QStringList();
    if (unreadable == reportedUnreadable_)
        return;
    // An empty list is remembered too, so a project that becomes readable and then fails again is
    // reported a second time.
    reportedUnreadable_ = unreadable;
    if (!unreadable.isEmpty())
        Utilities::ToastManager::Toast(GameManager::GetSafeTextForKey(QStringLiteral("ER_project_unreadable"))
                                           .arg(unreadable.join(QStringLiteral(", "))),
                                       Utilities::ToastManager::ToastStyle::Alert);
}

// Takes a snapshot of each card, lets ProjectFilterRule judge the text against it, and then
// applies the verdict to the widgets. The rule works on plain values and never touches a widget.
// The text is kept so that Refresh can apply it again.
void ProjectsDisplay::Filter(const QString& compare)
{
    filter_ = compare;
    ProjectManager* store = ProjectManager::Instance();
    std::vector<ProjectFilterRule::Card> cards;
    cards.reserve(projectpool.size());
    for (std::size_t i = 0; i < projectpool.size(); ++i) {
        ProjectFilterRule::Card state;
        ProjectItem* card = projectpool[i];
        state.exists = card != nullptr;
        if (card) {
            state.hasProject = card->Project() != nullptr;
            state.name = card->Project() ? card->Project()->name : QString();
            // Surplus cards may still hold the project they showed earlier; the index tells the
            // rule which cards really belong to the current list.
            state.filled = int(i) < filled_;
            state.shown = !card->isHidden();
            if (store && card->Project()) {
                const auto& list = store->AvailableProjects();
                // Membership is tested by pointer, so a record replaced in the store by a new
                // object with the same content counts as gone.
                state.inStore = std::find(list.begin(), list.end(), card->Project()) != list.end();
            }
        }
        cards.push_back(state);
    }
    const ProjectFilterRule::Outcome outcome = ProjectFilterRule::Apply(compare, cards);
    // Equal values here mean that the card's state and the verdict disagree, since one says hidden
    // and the other shown. Cards already in the right state are left alone.
    for (std::size_t i = 0; i < projectpool.size(); ++i)
        if (ProjectItem* card = projectpool[i]; card && card->isHidden() == cards[i].shown)
            card->setVisible(cards[i].shown);
    newProjectButton->setVisible(outcome.newProjectShown);
    noProjectsDisplay->setVisible(outcome.noResultsShown);
    // Removed from the back, so the indexes of the list stay valid.
    for (auto it = outcome.removed.rbegin(); it != outcome.removed.rend(); ++it) {
        if (ProjectItem* card = projectpool[*it]) {
            if (card == focused_)
                UnFocusProject();
            // Deletion waits for the event loop, because the card may still be handling the event
            // that led here.
            card->deleteLater();
        }
        projectpool.erase(projectpool.begin() + std::ptrdiff_t(*it));
        // Just the filled part of the pool counts. With filled_ at 3, removing index 4 leaves it
        // at 3, and removing index 1 then makes it 2.
        if (int(*it) < filled_)
            --filled_;
    }
    UpdateEmptyHint();
    Relayout();
}

void ProjectsDisplay::EmptyAllProject()
{
    // The selection is dropped while the card still exists, so that it can still be told to
    // deselect.
    UnFocusProject();
    for (const QPointer<ProjectItem>& card : projectpool)
        if (card)
            card->deleteLater();
    projectpool.clear();
    filled_ = 0;
    Relayout();
}

// Focusing the card that already has the focus does not deselect it first. A null item clears the
// old selection and leaves nothing focused.
void ProjectsDisplay::FocusProject(ProjectItem* item)
{
    if (focused_ && focused_ != item)
        focused_->DeSelect();
    focused_ = item;
    if (item)
        item->Select();
}

void ProjectsDisplay::UnFocusProject()
{
    if (focused_)
        focused_->DeSelect();
    focused_ = nullptr;
}

ProjectItem* ProjectsDisplay::FocusedProject() const { return focused_; }

// isHidden reads the card's own flag, so the answer is the same while the whole page is off
// screen, where isVisible would be false for every card.
std::vector<ProjectItem*> ProjectsDisplay::ShownCards() const
{
    std::vector<ProjectItem*> shown;
    for (const QPointer<ProjectItem>& card : projectpool)
        if (card && !card->isHidden())
            shown.push_back(card);
    return shown;
}

void ProjectsDisplay::StartNewProject()
{
    if (StateManager* machine = StateManager::Instance()) {
        // The reset comes before the tab is displayed, so the tab does not open on the steps of an
        // earlier, unfinished creation.
        machine->ResetCreationFlow();
        machine->DisplayTab(StateManager::NavBarTabState::CREATE_PROJECT);
    }
}

void ProjectsDisplay::UpdateEmptyHint()
{
    // Needs both conditions: with a filter typed, an empty result is the business of the
    // no-results label.
    emptyHint_->setVisible(filled_ == 0 && filter_.isEmpty());
}

bool ProjectsDisplay::eventFilter(QObject* watched, QEvent* event)
{
    // The event is observed and then passed on, so the viewport still handles its own resize.
    if (watched == scroll_->viewport() && event->type() == QEvent::Resize)
        Relayout();
    return QWidget::eventFilter(watched, event);
}

void ProjectsDisplay::resizeEvent(QResizeEvent* event)
{
    scroll_->setGeometry(rect());
    Relayout();
    QWidget::resizeEvent(event);
}

// Places the visible cards row by row and sizes the panel to hold them. Hidden cards take no cell,
// so a filtered list closes its gaps.
void ProjectsDisplay::Relayout()
{
    const int step = ProjectItem::CardWidth + Gap;
    // Room for the scroll bar is kept, so a list that grows a bar does not reflow under it.
    const int viewWidth = width() - scroll_->verticalScrollBar()->sizeHint().width();
    // One Gap is added back because the last column needs none after it. With a step of 300 and a
    // view 1000 wide this gives 1000 - 72 + 24 = 952, so three columns. The lower bound keeps one
    // column in a very narrow view.
    const int usable = std::max(step, viewWidth - 2 * Margin + Gap);
    const int columns = std::max(1, usable / step);
    const int left = Margin;
    std::vector<QWidget*> placed;
    for (const QPointer<ProjectItem>& card : projectpool)
        if (card && !card->isHidden())
            placed.push_back(card);
    // The new-project card always follows the projects on the full layout.
    if (!newProjectButton->isHidden() && !phoneLayout_)
        placed.push_back(newProjectButton);
    else if (!newProjectButton->isHidden())
        placed.insert(placed.begin(), newProjectButton);
    const int rowStep = ProjectItem::CardHeight + Gap;
    // With three columns, item 4 lands in column 1 of row 1, counting both from zero.
    for (std::size_t i = 0; i < placed.size(); ++i)
        placed[i]->move(left + int(i % columns) * step, Gap / 2 + int(i / columns) * rowStep);
    // Rounds up, so a partly filled row gets its full height: seven cards in three columns give (7
    // + 2) / 3 = 3 rows.
    const int rows = int((placed.size() + columns - 1) / columns);
    projectPanel->resize(viewWidth, std::max(1, rows * rowStep + Gap));

    noProjectsDisplay->setGeometry(Margin, 120, width() - 2 * Margin, 80);
    noProjectsDisplay->raise();
    // Beside the lone new-project card, on its row.
    const int hintLeft = left + step + Gap;
    // The label is 120 high and starts 60 above the middle of the first row, which centres its
    // text on the new-project card. Its width never drops below 200, even if it then runs past the
    // edge.
    emptyHint_->setGeometry(hintLeft, Gap / 2 + ProjectItem::CardHeight / 2 - 60, std::max(200, width() - hintLeft - Margin), 120);
    emptyHint_->raise();
}

} // namespace VEXO::Navigation
