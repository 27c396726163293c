/*
 * Draws the footer of the creation steps: Previous, a row of stations with separators, and Next.
 * Each announced step, and each language change, leads through RedrawFlow to Hydrate, which asks
 * FooterFlowPlan what to show and adapts the existing stations to it. Stations that are not needed
 * go to a pool and come back through GetItem, so widgets are reused rather than deleted. Pooled
 * ones stay in the row's layout, hidden, and code that walks the row has to expect them.
 */
#include "navigation/chrome/FooterFlowHandler.h"

#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "navigation/NavigationButton.h"
#include "navigation/UserFlow.h"
#include "navigation/chrome/ChromeIcon.h"
#include "navigation/chrome/ChromeLayout.h"
#include "navigation/chrome/FooterFlowItem.h"
#include "navigation/chrome/FooterFlowPlan.h"
#include "ui/ColorManager.h"
#include "ui/FontManager.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>

namespace VEXO::Navigation {

using UI::ColorManager;

namespace {

// The flag picks the whole style: filled for Next, outlined for Previous. The radius of 24 is half
// the fixed height of 48, which rounds the ends fully. Hydrate counts on the minimum width when it
// works out the room for the stations.
QPushButton* StepButton(QWidget* parent, const QString& name, ChromeIcon::Kind icon, bool filled)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(UI::FontManager::Themed(UI::FontManager::BOLD, 18));
    const QColor main = ColorManager::Themed(ColorManager::MAIN);
    button->setIcon(ChromeIcon::Paint(icon, filled ? QColor(Qt::white) : main, 20));
    button->setIconSize(QSize(20, 20));
    // A right-to-left direction mirrors the button, which puts the icon on the right of the text.
    button->setLayoutDirection(filled ? Qt::RightToLeft : Qt::LeftToRight); // Next's arrow after its text
    button->setFixedHeight(48);
    button->setMinimumWidth(170);
    button->setStyleSheet(
        filled ? QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 24px; padding: 0 22px; }"
                                "QPushButton:hover { background: %2; }")
                     .arg(main.name(), main.darker(115).name())
               : QStringLiteral("QPushButton { background: white; color: %1; border: 2px solid %1; border-radius: 24px;"
                                " padding: 0 22px; } QPushButton:hover { background: #fdf0f1; }")
                     .arg(main.name()));
    return button;
}

} // namespace

FooterFlowHandler::FooterFlowHandler(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FooterFlowHandler"));
    setGeometry(ChromeLayout::Footer());
    previous_ = StepButton(this, QStringLiteral("FooterPrevious"), ChromeIcon::Previous, false);
    next_ = StepButton(this, QStringLiteral("FooterNext"), ChromeIcon::Next, true);
    new NavigationButton(previous_, NavigationButton::ButtonAction::PREVIOUS);
    new NavigationButton(next_, NavigationButton::ButtonAction::NEXT);

    // The stations get a widget of their own between two equal stretches, so the row stays centred
    // in the space the two buttons leave.
    track_ = new QWidget(this);
    row_ = new QHBoxLayout(track_);
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(10);

    auto* bar = new QHBoxLayout(this);
    bar->setContentsMargins(32, 0, 32, 0);
    bar->addWidget(previous_);
    bar->addStretch(1);
    bar->addWidget(track_);
    bar->addStretch(1);
    bar->addWidget(next_);
    // Keep Next where it is while Previous comes and goes.
    QSizePolicy keep = previous_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    // sizePolicy() returns a copy, so the changed policy has to be set back to take effect.
    previous_->setSizePolicy(keep);

    stepChanged_ = StateManager::OnStepChanged.Subscribe([this](Step step) { RedrawFlow(step); });
    language_ = Utilities::LocalizationManager::OnLanguageChanged.Subscribe([this] { Retranslate(); });
    // Besides the button texts this draws the first stations, if the state manager already exists.
    Retranslate();
}

FooterFlowHandler::~FooterFlowHandler() = default;

void FooterFlowHandler::Retranslate()
{
    previous_->setText(GameManager::GetTextForKey(QStringLiteral("GE_previous")));
    next_->setText(GameManager::GetTextForKey(QStringLiteral("GE_next")));
    // The station names are translated strings copied into the items, so a new language needs a
    // redraw too.
    if (auto* machine = StateManager::Instance())
        RedrawFlow(machine->CurrentAnnouncedStep());
}

QString FooterFlowHandler::GetLabelFromStep(Step projectCreationStep)
{
    return GameManager::GetSafeTextForKey(FooterFlowPlan::LabelKey(projectCreationStep));
}

// The step passed in is not used: the flow itself knows its current step. Without a flow, the row
// stays as it was last drawn.
void FooterFlowHandler::RedrawFlow(Step)
{
    auto* machine = StateManager::Instance();
    if (!machine || !machine->CurrentProjectFlow())
        return;
    Hydrate(*machine->CurrentProjectFlow());
}

// Brings items to the size of the plan, then refills and reorders them. The row is rebuilt on each
// call, so the result does not depend on the order an earlier flow left behind.
void FooterFlowHandler::Hydrate(UserFlow& flow)
{
    const int n = static_cast<int>(flow.flow.size());
    const int c = flow.CurrentStepId();
    previous_->setVisible(FooterFlowPlan::PreviousShown(c));
    const auto plan = FooterFlowPlan::Plan(flow.flow, c);
    const int wanted = static_cast<int>(plan.size());
    // Growing comes first, so that the loop below finds an item for each station of the plan.
    while (static_cast<int>(items.size()) < wanted)
        items.push_back(GetItem());
    // Counting down serves two ends: erasing at i does not shift the indexes still to come, and
    // inserting each pair at the front leaves the row in forward order. For three stations the row
    // grows from "2, sep 2" to "1, sep 1, 2, sep 2" and then to "0, sep 0, 1, sep 1, 2, sep 2".
    for (int i = static_cast<int>(items.size()) - 1; i >= 0; --i) {
        FooterFlowItem* item = items[i];
        // With five items and three wanted, i = 4 and i = 3 end here and go to the pool.
        if (i >= wanted) {
            ReturnItem(item);
            items.erase(items.begin() + i);
            continue;
        }
        const auto& station = plan[i];
        // Stations of the flow keep the step order of the flow: station, separator, station, ...
        // Steps without a name of their own (the editing steps) show their number only.
        const QString label =
            station.labelKey == QLatin1String("N / A") ? QString() : GameManager::GetSafeTextForKey(station.labelKey);
        item->Init(station.id, label, c);
        // Separator and station are each taken out and put at the front, separator first, so that
        // it ends up right after its station.
        row_->removeWidget(item->Separator());
        row_->insertWidget(0, item->Separator());
        row_->removeWidget(item);
        row_->insertWidget(0, item);
        item->Separator()->setVisible(station.separatorShown);
        item->setVisible(true);
    }
    if (n == 1 && wanted == 2) {
        // The editor's station of a one-step flow comes last.
        FooterFlowItem* editor = items[1];
        // The row goes from "0, sep 0, 1, sep 1" to "0, sep 0, sep 1, 1": the station now stands
        // behind its own separator.
        row_->removeWidget(editor);
        row_->addWidget(editor);
    }
    // When every name does not fit between Previous and Next, only the current one stays.
    const int room = width() - 2 * 32 - 2 * next_->minimumWidth() - 40;
    // The room is the width less both margins, two buttons and 40 spare pixels: 1366 - 64 - 340 -
    // 40 = 922. Every item is set to full first, because the row must be measured with all names
    // shown and an earlier compact state would make it seem to fit.
    for (FooterFlowItem* item : items)
        item->SetCompact(false);
    if (row_->sizeHint().width() > room)
        for (FooterFlowItem* item : items)
            item->SetCompact(true);
    track_->adjustSize();
}

// Takes the most recently returned station from the pool, or builds a new one with its separator.
// New widgets join at the end of the row, and Hydrate then moves them into place. created_ counts
// only the ones built, not the reused.
FooterFlowItem* FooterFlowHandler::GetItem()
{
    if (!pool.empty()) {
        FooterFlowItem* item = pool.back();
        pool.pop_back();
        item->show();
        item->Separator()->show();
        return item;
    }
    auto* item = new FooterFlowItem(track_);
    auto* separator = new QWidget(track_);
    separator->setAttribute(Qt::WA_StyledBackground);
    separator->setFixedSize(40, 2);
    item->SetSeparator(separator);
    row_->addWidget(item);
    row_->addWidget(separator);
    ++created_;
    return item;
}

// Hides the pair, since a hidden widget takes no space in the layout. The caller must remove the
// item from items itself, or it would be both in use and in the pool.
void FooterFlowHandler::ReturnItem(FooterFlowItem* item)
{
    item->hide();
    item->Separator()->hide();
    pool.push_back(item);
}

std::vector<QWidget*> FooterFlowHandler::RowOrder() const
{
    std::vector<QWidget*> order;
    for (int i = 0; i < row_->count(); ++i)
        if (QWidget* w = row_->itemAt(i)->widget(); w && !w->isHidden())
            order.push_back(w);
    return order;
}

void FooterFlowHandler::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // The rule is on the top row here, as the footer borders the content above it.
    p.fillRect(QRect(0, 0, width(), 1), QColor(0xe0, 0xe0, 0xe5));
}

} // namespace VEXO::Navigation
