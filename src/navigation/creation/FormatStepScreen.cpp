/*
 * Builds the page of a format step once, in the constructor: a title and hint, then a centred grid
 * with one card per format that CreationData lists for the step. Each card receives a factory for
 * its dialog, so no dialog exists until one is asked for. The step is also handed to the
 * ActiveStepElement and to the tooltip stack, which tie the page and its tip to that step.
 */
#include "navigation/creation/FormatStepScreen.h"

#include "navigation/StateElementAdapter.h"
#include "navigation/chrome/ActiveStepElement.h"
#include "navigation/creation/CreationData.h"
#include "navigation/creation/CreationStyle.h"
#include "navigation/creation/FormatDialog.h"
#include "navigation/creation/FormatItem.h"
#include "ui/ToolTip.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace VEXO::Navigation {

QString FormatStepScreen::TitleKey(Step step)
{
    switch (step) {
    case Step::SHORT_FORMAT: return QStringLiteral("CP_short_format_title");
    case Step::LONG_FORMAT: return QStringLiteral("CP_long_format_title");
    default: return QStringLiteral("CP_any_format_title");
    }
}

FormatStepScreen::FormatStepScreen(Step step, const CreationData& data, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FormatStep_%1").arg(StateManager::StepName(step)));
    setAttribute(Qt::WA_StyledBackground);
    // The sheet is scoped by object name so that child widgets do not pick it up, which means the
    // name must be set first. A QWidget subclass needs WA_StyledBackground to paint a sheet's
    // background.
    setStyleSheet(QStringLiteral("QWidget#%1 { %2 }").arg(objectName(), CreationStyle::PageSheet()));

    auto* layout = new QVBoxLayout(this);
    // Room above for the title bar and the tabs, below for the step footer.
    layout->setContentsMargins(60, 104, 60, 100);
    layout->setSpacing(8);
    QLabel* title = CreationStyle::Label(this, TitleKey(step), 32, true, true);
    title->setAlignment(Qt::AlignHCenter);
    layout->addWidget(title);
    QLabel* hint = CreationStyle::Label(this, QStringLiteral("CP_format_hint"), 19, false);
    hint->setAlignment(Qt::AlignHCenter);
    layout->addWidget(hint);
    layout->addSpacing(18);

    const std::vector<CreationData::Format>& formats = data.FormatsOf(step);
    // Up to four cards a row; two rows fit between the bars.
    const int perRow = formats.size() <= 5 ? static_cast<int>(formats.size()) : 4;
    // Up to five formats share a single row of tall cards; seven would give rows of four and three
    // at the lower height. An empty list makes perRow 0, which is harmless because the loop that
    // divides by it never runs.
    const int cardHeight = formats.size() <= 5 ? 260 : 200;
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(22);
    grid->setVerticalSpacing(20);
    for (std::size_t i = 0; i < formats.size(); ++i) {
        const CreationData::Format f = formats[i];
        auto* item = new Format::FormatItem(f, this);
        item->setObjectName(QStringLiteral("FormatItem_%1").arg(CreationData::FormatName(f)));
        item->setFixedSize(210, cardHeight);
        // Captures the format by value, since the loop variable is gone when the card calls this.
        item->ModalToDisplay = [f] { return new FormatDialog(f); };
        grid->addWidget(item, static_cast<int>(i) / perRow, static_cast<int>(i) % perRow);
        items_.push_back(item);
    }
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addLayout(grid);
    row->addStretch();
    layout->addLayout(row);
    layout->addStretch();

    StateElementAdapter::Attach(this, std::make_unique<ActiveStepElement>(std::vector<Step>{step}));

    tips_.Steps = {step};
    // The tip points at the first card, so a step without formats gets no tip; front() on an empty
    // vector is undefined.
    if (!items_.empty())
        tips_.stack = {new Utilities::ToolTip(QStringLiteral("CP_tip_format_card"), items_.front(), this)};
}

} // namespace VEXO::Navigation
