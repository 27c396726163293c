/*
 * Lets the user pick a scroll direction and a panel size, stores both in the active project and
 * moves on to the next step. The slider and the two toggles feed SetSize and SetHorizontal, which
 * keep CaseSize, realsize and isHorizontal current. Nothing reaches the project until Confirm
 * calls SendSize. A failure there shows a toast and leaves the modal open, so the user can try
 * again.
 */
#include "navigation/creation/CasesSizeModal.h"

#include "core/GameManager.h"
#include "core/ProjectManager.h"
#include "navigation/StateManager.h"
#include "navigation/creation/CaseSizeFormula.h"
#include "navigation/creation/CreationStyle.h"
#include "ui/ModalManager.h"
#include "ui/ToastManager.h"
#include "navigation/creation/ChoiceToggle.h"
#include "ui/ColorManager.h"
#include "ui/ToggleButton.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace VEXO::Navigation {


CasesSizeModal::CasesSizeModal(const CreationData::SliderRange& range, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CasesSizeModal"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(12);
    vertical_ = new ChoiceToggle(QStringLiteral("ScrollVertical"), this);
    horizontal_ = new ChoiceToggle(QStringLiteral("ScrollHorizontal"), this);
    grid->addWidget(vertical_, 0, 0);
    grid->addWidget(CreationStyle::Label(this, QStringLiteral("CP_scroll_vertical"), 19, false), 0, 1);
    grid->addWidget(horizontal_, 0, 2);
    grid->addWidget(CreationStyle::Label(this, QStringLiteral("CP_scroll_horizontal"), 19, false), 0, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid);
    layout->addSpacing(8);

    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(CreationStyle::Label(this, QStringLiteral("CP_case_size"), 21, true, true));
    sizeRow->addStretch();
    sizeDisplay = CreationStyle::Label(this, QString(), 21, true);
    sizeDisplay->setObjectName(QStringLiteral("CaseSizeDisplay"));
    sizeRow->addWidget(sizeDisplay);
    layout->addLayout(sizeRow);

    sizeSelector = new QSlider(Qt::Horizontal, this);
    sizeSelector->setObjectName(QStringLiteral("CaseSizeSlider"));
    // The range must be set before the value: a slider clamps its value to its range, which starts
    // as 0 to 99, so a start of 800 would be cut to 99.
    sizeSelector->setRange(range.min, range.max);
    sizeSelector->setSingleStep(range.step);
    sizeSelector->setPageStep(range.step * 2);
    sizeSelector->setValue(range.start);
    sizeSelector->setMinimumHeight(34);
    const QString main = UI::ColorManager::Themed(UI::ColorManager::MAIN).name();
    // The negative margin lets the handle stand out 9 pixels above and below the 8 pixel groove: 8
    // + 9 + 9 = 26 high, and the radius of 13 is half of that, which rounds its ends.
    sizeSelector->setStyleSheet(
        QStringLiteral("QSlider::groove:horizontal { height: 8px; background: #dcdce4; border-radius: 4px; }"
                       "QSlider::sub-page:horizontal { background: %1; border-radius: 4px; }"
                       "QSlider::handle:horizontal { background: white; border: 3px solid %1; width: 22px;"
                       " margin: -9px 0; border-radius: 13px; }")
            .arg(main));
    layout->addWidget(sizeSelector);
    layout->addSpacing(8);

    confirm_ = CreationStyle::Button(this, QStringLiteral("Action_Confirm"), true, QStringLiteral("CaseSizeConfirm"));
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(confirm_);
    buttonRow->addStretch();
    layout->addLayout(buttonRow);
    layout->addStretch();

    // The starting values are set before the signals are connected, so no handler runs for them.
    // That is why SetSize is called by hand: it fills the display and realsize for the slider's
    // first value.
    vertical_->SetValue(true);
    horizontal_->SetValue(false);
    SetSize(sizeSelector->value());
    connect(sizeSelector, &QSlider::valueChanged, this, [this](int v) { SetSize(v); });
    // The two toggles act as a pair, each setting both through SetHorizontal. The vertical one
    // passes its value negated, so vertical off and horizontal on mean the same call,
    // SetHorizontal(true).
    connect(vertical_, &UI::ToggleButton::OnValueChanged, this, [this](bool v) { SetHorizontal(!v); });
    connect(horizontal_, &UI::ToggleButton::OnValueChanged, this, [this](bool h) { SetHorizontal(h); });
    connect(confirm_, &QPushButton::clicked, this, [this] {
        // On success SendSize has already dismissed the modal by the time NextStep runs; on
        // failure neither happens.
        if (SendSize())
            if (auto* steps = StateManager::Instance())
                steps->NextStep();
    });
}

void CasesSizeModal::SetSize(double size)
{
    // The display shows the slider's value, not the stored one: at 600 it reads "600p" while
    // realsize becomes 520.
    CaseSize = static_cast<int>(size);
    sizeDisplay->setText(QString::number(CaseSize) + QStringLiteral("p"));
    realsize = CaseSizeFormula::RealSize(CaseSize);
}

void CasesSizeModal::SetHorizontal(bool horizontal)
{
    isHorizontal = horizontal;
    vertical_->SetValue(!horizontal);
    horizontal_->SetValue(horizontal);
}

Result CasesSizeModal::SendSize()
{
    // Starting from a failure sends a missing ProjectManager down the same toast path as a failed
    // save.
    Result r = Result::Fail(QStringLiteral("TO_save_failed"), QStringLiteral("no project store"));
    if (ProjectManager* pm = ProjectManager::Instance()) {
        r = pm->SetActiveProjectCaseSize(realsize);
        // The project takes true for vertical scrolling, the opposite of isHorizontal. It is set
        // only once the size was accepted, so r holds the first failure.
        if (r)
            r = pm->SetActiveProjectOrientation(!isHorizontal);
    }
    if (!r) {
        Utilities::ToastManager::Toast(GameManager::GetSafeTextForKey(r.key), Utilities::ToastManager::ToastStyle::Alert);
        return r;
    }
    Utilities::ModalManager::DissMissModal();
    return r;
}

} // namespace VEXO::Navigation
