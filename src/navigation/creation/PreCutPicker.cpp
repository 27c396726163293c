/*
 * Builds a fixed-size dialog with a row of cut buttons and a cancel and confirm pair, and tracks
 * which cut is chosen. Focus moves the highlight and records the button in currentOption; OnClick,
 * run by the confirm button, passes the action on to that button through Select. The cut itself is
 * therefore left to PreCutButton, while cancel goes straight to ModalManager.
 */
#include "navigation/creation/PreCutPicker.h"

#include "navigation/creation/CreationStyle.h"
#include "navigation/creation/PreCutButton.h"
#include "ui/ModalManager.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace VEXO::Utilities {

using Navigation::CreationStyle;

PreCutPicker::PreCutPicker(const std::vector<int>& choices, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PreCutPicker"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 30, 40, 28);
    layout->setSpacing(14);
    QLabel* title = CreationStyle::Label(this, QStringLiteral("CP_precut_title"), 28, true, true);
    title->setAlignment(Qt::AlignHCenter);
    layout->addWidget(title);
    QLabel* text = CreationStyle::Label(this, QStringLiteral("CP_precut_desc"), 19, false);
    text->setAlignment(Qt::AlignHCenter);
    text->setWordWrap(true);
    layout->addWidget(text);

    auto* row = new QHBoxLayout;
    row->setSpacing(14);
    row->addStretch();
    for (std::size_t i = 0; i < choices.size(); ++i) {
        // The first choice alone gets true as its third argument. With no choices the row stays
        // empty.
        auto* button = new PreCutButton(this, choices[i], i == 0, this);
        row->addWidget(button);
        buttons_.push_back(button);
    }
    row->addStretch();
    layout->addLayout(row);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(24);
    QPushButton* cancel = CreationStyle::Button(this, QStringLiteral("GE_cancel"), false, QStringLiteral("PreCutCancel"));
    confirm_ = CreationStyle::Button(this, QStringLiteral("Action_Confirm"), true, QStringLiteral("PreCutConfirm"));
    actions->addStretch();
    actions->addWidget(cancel);
    actions->addWidget(confirm_);
    actions->addStretch();
    layout->addLayout(actions);

    // The 80 matches the two side margins of 40. Four choices give 616, so the minimum of 640
    // applies; five give 750.
    const int width = std::max(640, static_cast<int>(choices.size()) * 134 + 80);
    setFixedSize(width, 380);
    connect(cancel, &QPushButton::clicked, this, [] { ModalManager::DissMissModal(); });
    connect(confirm_, &QPushButton::clicked, this, [this] { OnClick(); });
    // Start runs last, when the buttons, confirm_ and the dialog's size are all in place.
    for (PreCutButton* button : buttons_)
        button->Start();
}

void PreCutPicker::Focus(PreCutButton* option)
{
    // Choosing the current option again doesn't switch its highlight off first. A null option
    // clears both highlight and choice.
    if (currentOption && currentOption != option)
        currentOption->Highlight(false);
    if (option)
        option->Highlight(true);
    currentOption = option;
}

void PreCutPicker::OnClick()
{
    // currentOption is a QPointer, so it reads as null once its button is destroyed, and
    // confirming then does nothing.
    if (currentOption)
        currentOption->Select();
}

void PreCutPicker::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 24, 24);
    painter.fillPath(path, QColor(0xfb, 0xfa, 0xfd));
}

} // namespace VEXO::Utilities
