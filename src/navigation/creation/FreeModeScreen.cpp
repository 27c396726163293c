/*
 * Lays out the ratio settings page around one RatioPickerPanel, which the other controls act on:
 * the presets receive a pointer to it and the swap button calls its Switch. The picker therefore
 * has to exist before they are built. The screen keeps no ratio itself; whenever the flow enters
 * the free mode step, it tells the picker to show the project's ratio.
 */
#include "navigation/creation/FreeModeScreen.h"

#include "navigation/NavigationButton.h"
#include "navigation/StateElementAdapter.h"
#include "navigation/chrome/ActiveStepElement.h"
#include "navigation/creation/CreationData.h"
#include "navigation/creation/CreationStyle.h"
#include "navigation/creation/RatioPickerPanel.h"
#include "navigation/creation/RatioPreset.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace VEXO::Navigation {

using Step = StateManager::ProjectCreationStep;

FreeModeScreen::FreeModeScreen(const CreationData& data, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FreeModeStep"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#FreeModeStep { %1 }").arg(CreationStyle::PageSheet()));

    QLabel* title = CreationStyle::Label(this, QStringLiteral("CP_free_title"), 32, true, true);
    title->setAlignment(Qt::AlignHCenter);
    // Fixed coordinates, not a layout: title, hint and card are all centred on x = 683 (100 + 1166
    // / 2 and 183 + 1000 / 2). Moving one means moving the others, and none follows a resize.
    title->setGeometry(100, 110, 1166, 48);
    QLabel* hint = CreationStyle::Label(this, QStringLiteral("CP_free_hint"), 19, false);
    hint->setAlignment(Qt::AlignHCenter);
    hint->setGeometry(100, 158, 1166, 30);

    QWidget* card = CreationStyle::Card(this, QStringLiteral("FreeModeCard"));
    card->setGeometry(183, 200, 1000, 470);
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(48, 24, 48, 24);
    layout->setSpacing(14);
    picker_ = new Utilities::RatioPickerPanel(card);
    layout->addWidget(picker_, 1);

    // The presets and the swap button sit under the fields, left of the preview.
    auto* presets = new QGridLayout;
    presets->setHorizontalSpacing(10);
    presets->setVerticalSpacing(10);
    presets->addWidget(CreationStyle::Label(card, QStringLiteral("CP_presets"), 19, true), 0, 0, 1, 3);
    int i = 0;
    for (const CreationData::RatioPresetValue& p : data.ratioPresets) {
        auto* preset = new Utilities::RatioPreset(picker_, p.width, p.height, card);
        // Three presets a row, below the heading in row 0: index 4 lands in row 2, column 1.
        presets->addWidget(preset, 1 + i / 3, i % 3);
        presets_.push_back(preset);
        ++i;
    }
    switch_ = CreationStyle::Button(card, QStringLiteral("CP_ratio_switch"), false, QStringLiteral("RatioSwitch"));
    // The first row after the presets. With five of them i is 5, so this is 2 + 4 / 3 = 3, just
    // below rows 1 and 2. With none it is row 2, as -1 / 3 truncates to 0.
    presets->addWidget(switch_, 2 + (i - 1) / 3, 0, 1, 3, Qt::AlignLeft);
    picker_->Controls()->addLayout(presets);

    next_ = CreationStyle::Button(card, QStringLiteral("Action_Confirm"), true, QStringLiteral("FreeModeConfirm"));
    auto* nextRow = new QHBoxLayout;
    nextRow->addStretch();
    nextRow->addWidget(next_);
    nextRow->addStretch();
    layout->addLayout(nextRow);

    connect(switch_, &QPushButton::clicked, this, [this] { picker_->Switch(); });
    new NavigationButton(next_, NavigationButton::ButtonAction::NEXT);
    // Refreshes on each entry to the step, as the project's ratio may have changed since the page
    // was built. The callback captures `this`, so the subscription is held as a member.
    stepChanged_ = StateManager::OnStepChanged.Subscribe([this](Step step) {
        if (step == Step::FREE_MODE_SETTINGS)
            picker_->ShowProjectRatio();
    });
    StateElementAdapter::Attach(this, std::make_unique<ActiveStepElement>(std::vector<Step>{Step::FREE_MODE_SETTINGS}));
}

} // namespace VEXO::Navigation
