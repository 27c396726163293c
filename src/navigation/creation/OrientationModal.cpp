/*
 * Collects an orientation and a reading direction and stores them in the active project together
 * with the target format. The fields `vertical` and `leftToRight` hold the choice; the four
 * toggles display it, and each toggle's handler updates the field and flips its partner. The
 * preview follows the orientation only. Confirm runs Select, which writes the fields rather than
 * reading the toggles, and then advances the flow if everything was stored.
 */
#include "navigation/creation/OrientationModal.h"

#include "core/GameManager.h"
#include "core/ProjectManager.h"
#include "navigation/StateManager.h"
#include "navigation/creation/CreationStyle.h"
#include "navigation/creation/FormatPreview.h"
#include "ui/ModalManager.h"
#include "ui/ToastManager.h"
#include "navigation/creation/ChoiceToggle.h"
#include "ui/ToggleButton.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace VEXO {

using Navigation::CreationStyle;


OrientationModal::OrientationModal(Format format, QWidget* parent) : QWidget(parent), targetFormat(format)
{
    setObjectName(QStringLiteral("OrientationModal"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(36);

    preview_ = new Navigation::FormatPreview(format, this);
    preview_->setFixedSize(220, 220);
    layout->addWidget(preview_);

    auto* right = new QVBoxLayout;
    right->setSpacing(10);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(12);
    grid->addWidget(CreationStyle::Label(this, QStringLiteral("CP_orientation"), 21, true, true), 0, 0, 1, 2);
    Portrait = new Navigation::ChoiceToggle(QStringLiteral("OrientationPortrait"), this);
    Paysage = new Navigation::ChoiceToggle(QStringLiteral("OrientationLandscape"), this);
    grid->addWidget(Portrait, 1, 0);
    grid->addWidget(CreationStyle::Label(this, QStringLiteral("CP_portrait_orientation"), 19, false), 1, 1);
    grid->addWidget(Paysage, 2, 0);
    grid->addWidget(CreationStyle::Label(this, QStringLiteral("CP_landscape"), 19, false), 2, 1);
    grid->setRowMinimumHeight(3, 12);
    grid->addWidget(CreationStyle::Label(this, QStringLiteral("CP_reading_direction"), 21, true, true), 4, 0, 1, 2);
    LeftRight = new Navigation::ChoiceToggle(QStringLiteral("OrientationLeftRight"), this);
    RightLeft = new Navigation::ChoiceToggle(QStringLiteral("OrientationRightLeft"), this);
    grid->addWidget(LeftRight, 5, 0);
    grid->addWidget(CreationStyle::Label(this, QStringLiteral("CP_left_right"), 19, false), 5, 1);
    grid->addWidget(RightLeft, 6, 0);
    grid->addWidget(CreationStyle::Label(this, QStringLiteral("CP_right_left"), 19, false), 6, 1);
    grid->setColumnStretch(1, 1);
    right->addLayout(grid);
    right->addSpacing(10);
    confirm_ = CreationStyle::Button(this, QStringLiteral("Action_Confirm"), true, QStringLiteral("OrientationConfirm"));
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(confirm_);
    buttonRow->addStretch();
    right->addLayout(buttonRow);
    layout->addLayout(right, 1);

    connect(Portrait, &UI::ToggleButton::OnValueChanged, this, [this](bool v) { SetVertical(v); });
    connect(Paysage, &UI::ToggleButton::OnValueChanged, this, [this](bool h) { SetHorizontal(h); });
    connect(LeftRight, &UI::ToggleButton::OnValueChanged, this, [this](bool lr) { SetOrientationLR(lr); });
    connect(RightLeft, &UI::ToggleButton::OnValueChanged, this, [this](bool rl) { SetOrientationRL(rl); });
    // Select has already dismissed the modal when NextStep runs, so this handler touches no member
    // after it. On failure the flow stays at its step.
    connect(confirm_, &QPushButton::clicked, this, [this] {
        if (Select())
            if (auto* steps = Navigation::StateManager::Instance())
                steps->NextStep();
    });
    // Comes after the widgets and connections are made, because the handlers it can trigger use
    // the toggles and the preview.
    Reset();
}

// Sets the fields and the preview directly as well, so the outcome does not depend on which
// SetValue calls emit a change.
void OrientationModal::Reset()
{
    Portrait->SetValue(true);
    Paysage->SetValue(false);
    LeftRight->SetValue(true);
    RightLeft->SetValue(false);
    vertical = true;
    leftToRight = true;
    preview_->SetVertical(true);
}

// Also changes which format Select will store; the orientation and reading direction already
// chosen are kept.
void OrientationModal::SetTargetFormat(Format format)
{
    targetFormat = format;
    preview_->SetFormat(format);
}

// Each setter updates the field and the partner toggle, and the following SetValue brings the
// pair's first toggle into line. For a landscape project, SetVertical(false) turns Paysage on and
// the next line turns Portrait off. The target format is left alone.
void OrientationModal::ShowProject(const Serialization::ProjectData& project)
{
    SetVertical(project.isOrientationVertical);
    Portrait->SetValue(vertical);
    SetOrientationLR(project.isReadingLeftToRigth);
    LeftRight->SetValue(leftToRight);
}

// Setting the partner to the opposite value means switching one off switches the other on, so a
// pair is not left with both off. The partner's handler sets this toggle in turn, so SetValue must
// not signal an unchanged value, or the two would call each other without end.
void OrientationModal::SetVertical(bool v)
{
    vertical = v;
    Paysage->SetValue(!v);
    preview_->SetVertical(vertical);
}

void OrientationModal::SetHorizontal(bool h)
{
    vertical = !h;
    Portrait->SetValue(!h);
    preview_->SetVertical(vertical);
}

void OrientationModal::SetOrientationLR(bool lr)
{
    leftToRight = lr;
    RightLeft->SetValue(!lr);
}

// Inverts its input, as `leftToRight` is the one field behind both toggles of the pair.
void OrientationModal::SetOrientationRL(bool rl)
{
    leftToRight = !rl;
    LeftRight->SetValue(!rl);
}

Result OrientationModal::Select()
{
    // Starts as a failure, so an absent project manager is reported like a failed write.
    Result r = Result::Fail(QStringLiteral("TO_save_failed"), QStringLiteral("no project store"));
    if (Navigation::ProjectManager* pm = Navigation::ProjectManager::Instance()) {
        // Each write runs only if the one before it succeeded. Nothing is rolled back here: when
        // the orientation write fails, the reading direction has already been set.
        r = pm->SetActiveProjectReadingSense(leftToRight);
        if (r)
            r = pm->SetActiveProjectOrientation(vertical);
        if (r)
            r = pm->SetActiveProjectFormat(targetFormat);
    }
    // A failure returns before the dismissal, so the modal stays open with the choices intact.
    if (!r) {
        Utilities::ToastManager::Toast(GameManager::GetSafeTextForKey(r.key), Utilities::ToastManager::ToastStyle::Alert);
        return r;
    }
    Utilities::ModalManager::DissMissModal();
    return r;
}

} // namespace VEXO
