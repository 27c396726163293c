/*
 * Builds the composition page with its three cards and shows the one that matches the format of
 * the open project. The constructor makes all the cards up front and hides them; SelectMode then
 * picks one and hands the project to the two orientation modals. It runs when a format is selected
 * and again when the flow reaches COMPOSING, so it must give the same result when repeated.
 */
#include "navigation/creation/CompositionSelector.h"

#include "core/ProjectManager.h"
#include "navigation/StateElementAdapter.h"
#include "navigation/StateManager.h"
#include "navigation/chrome/ActiveStepElement.h"
#include "navigation/creation/CasesSizeModal.h"
#include "navigation/creation/CreationStyle.h"
#include "navigation/creation/OrientationModal.h"
#include "ui/ToolTip.h"
#include "ui/ToolTipStackCustom.h"

#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

namespace VEXO::Navigation {

using Format = Serialization::ProjectData::Format;
using Step = StateManager::ProjectCreationStep;

namespace {
// One group: a white card at the centre of the page with its explanation and its controls.
QWidget* MakeGroup(QWidget* page, const QString& name, const QString& textKey, QWidget* controls)
{
    QWidget* card = CreationStyle::Card(page, name);
    // The fixed geometry puts the card on the page title's centre line: 263 + 840 / 2 = 683, and
    // 100 + 1166 / 2 = 683.
    card->setGeometry(263, 200, 840, 400);
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(48, 32, 48, 32);
    layout->setSpacing(18);
    QLabel* text = CreationStyle::Label(card, textKey, 19, false);
    text->setWordWrap(true);
    layout->addWidget(text);
    // The modals are created without a parent, so this is where the card takes ownership of them.
    controls->setParent(card);
    layout->addWidget(controls, 1);
    return card;
}
} // namespace

CompositionSelector::CompositionSelector(const CreationData& data, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CompositionStep"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#CompositionStep { %1 }").arg(CreationStyle::PageSheet()));

    QLabel* title = CreationStyle::Label(this, QStringLiteral("CP_composition_title"), 32, true, true);
    title->setAlignment(Qt::AlignHCenter);
    title->setGeometry(100, 118, 1166, 50);

    caseSize_ = new CasesSizeModal(data.caseSize);
    waffle_ = new OrientationModal(Format::WAFFLE);
    short_ = new OrientationModal(Format::NONE);
    ScrollGroup = MakeGroup(this, QStringLiteral("ScrollGroup"), QStringLiteral("CP_composition_scroll"), caseSize_);
    StandardGroup = MakeGroup(this, QStringLiteral("StandardGroup"), QStringLiteral("CP_composition_waffle"), waffle_);
    ShortGroup = MakeGroup(this, QStringLiteral("ShortGroup"), QStringLiteral("CP_composition_short"), short_);

    tooltips = new Utilities::ToolTipStackCustom(this);
    tooltips->stack.push_back(new Utilities::ToolTip(QStringLiteral("TT_case_size"), caseSize_->sizeSelector, this));

    // Nothing is shown until SelectMode knows the format of a project.
    for (QWidget* group : {ScrollGroup, StandardGroup, ShortGroup})
        ShowGroup(group, false);
    // Both events are needed. A format picked in an earlier step selects the card, but the tips
    // are held back then; the COMPOSING event runs SelectMode again, and that time they can be
    // displayed.
    formatSelected_ = ProjectManager::OnFormatSelected.Subscribe([this] { SelectMode(); });
    stepChanged_ = StateManager::OnStepChanged.Subscribe([this](Step step) {
        if (step == Step::COMPOSING)
            SelectMode();
    });
    StateElementAdapter::Attach(this, std::make_unique<ActiveStepElement>(std::vector<Step>{Step::COMPOSING}));
}

void CompositionSelector::ShowGroup(QWidget* group, bool shown)
{
    StateElementAdapter::Apply(group, shown);
}

void CompositionSelector::SelectMode()
{
    ProjectManager* pm = ProjectManager::Instance();
    const auto project = pm ? pm->ActiveProject() : nullptr;
    // Without an open project the groups stay as they were.
    if (!project)
        return;
    const Format format = project->format;
    ShowGroup(ScrollGroup, format == Format::INFINITE_SCROLLER);
    ShowGroup(StandardGroup, format == Format::WAFFLE);
    // This is the exact complement of the two tests above, so one group is shown for each format.
    // COMIC_STRIP, for example, fails both and lands here, and so does NONE.
    ShowGroup(ShortGroup, format != Format::INFINITE_SCROLLER && format != Format::WAFFLE);
    // The format is chosen a step earlier: its tips wait for this page to be on screen.
    const StateManager* steps = StateManager::Instance();
    if (format == Format::INFINITE_SCROLLER && steps && steps->CurrentAnnouncedStep() == Step::COMPOSING)
        tooltips->DisplayStack();
    // The other formats keep the format chosen earlier; only the orientation is asked here.
    if (format != Format::INFINITE_SCROLLER && format != Format::WAFFLE)
        short_->SetTargetFormat(format);
    // Both modals get the project, including the one whose group is hidden.
    waffle_->ShowProject(*project);
    short_->ShowProject(*project);
}

} // namespace VEXO::Navigation
