/*
 * Lays out the dialog for one format, from top to bottom: name, drawing, description and two
 * buttons. The texts come from FormatTexts keys and the widgets from CreationStyle. Cancel
 * dismisses the modal here, while the choose button is handed to a FormatSelector together with
 * the format.
 */
#include "navigation/creation/FormatDialog.h"

#include "navigation/creation/CreationStyle.h"
#include "navigation/creation/FormatPreview.h"
#include "navigation/creation/FormatSelector.h"
#include "navigation/creation/FormatTexts.h"
#include "ui/ModalManager.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace VEXO::Navigation {

FormatDialog::FormatDialog(Format format, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FormatDialog"));
    setFixedSize(640, 440);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 30, 40, 28);
    layout->setSpacing(14);

    QLabel* title = CreationStyle::Label(this, FormatTexts::NameKey(format), 30, true, true);
    title->setAlignment(Qt::AlignHCenter);
    layout->addWidget(title);

    auto* preview = new FormatPreview(format, this);
    preview->setMinimumHeight(170);
    // The stretch gives spare height to the drawing. Of the 440 pixels, margins take 58 and the
    // three gaps 42, leaving 340; the minimums of 170 and 54 then leave 116 for title and buttons.
    layout->addWidget(preview, 1);

    QLabel* description = CreationStyle::Label(this, FormatTexts::DescriptionKey(format), 19, false);
    description->setObjectName(QStringLiteral("FormatDialogDescription"));
    description->setWordWrap(true);
    description->setAlignment(Qt::AlignHCenter);
    description->setMinimumHeight(54);
    layout->addWidget(description);

    auto* row = new QHBoxLayout;
    row->setSpacing(24);
    cancel_ = CreationStyle::Button(this, QStringLiteral("GE_cancel"), false, QStringLiteral("FormatDialogCancel"));
    choose_ = CreationStyle::Button(this, QStringLiteral("CP_choose_this_format"), true, QStringLiteral("FormatDialogChoose"));
    // Equal stretches at both ends keep the pair of buttons centred.
    row->addStretch();
    row->addWidget(cancel_);
    row->addWidget(choose_);
    row->addStretch();
    layout->addLayout(row);

    // Has to follow the creation of choose_, which it receives.
    selector_ = new FormatSelector(choose_, format);
    connect(cancel_, &QPushButton::clicked, this, [] { Utilities::ModalManager::DissMissModal(); });
}

void FormatDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 24, 24);
    // Only the rounded shape is filled; this method leaves the corners outside it unpainted.
    painter.fillPath(path, QColor(0xfb, 0xfa, 0xfd));
}

} // namespace VEXO::Navigation
