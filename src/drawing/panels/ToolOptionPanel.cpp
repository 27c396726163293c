/*
 * Builds a card with two alternative forms and switches between them. The constructor lays out
 * both; subclasses then stack their tool descriptions with AddAnchor and pick one, or none, with
 * ShowOnly. Show and Hide swap the forms and the fixed height, then tell the subclass through
 * FormChanged. Which form is open and whether the card is visible at all are separate states:
 * folding does not touch the main group's visibility, and ShowOnly does not touch the form.
 */
#include "drawing/panels/ToolOptionPanel.h"

#include "drawing/panels/LocalizedToolTip.h"
#include "navigation/StateElementAdapter.h"
#include "ui/ColorManager.h"
#include "ui/FontManager.h"
#include "ui/LocalizedText.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

namespace VEXO::Drawings {

using Navigation::StateElementAdapter;
using UI::ColorManager;
using UI::FontManager;

namespace {

QToolButton* FoldButton(QWidget* parent, ToolIcon::Kind kind, const QString& tipKey)
{
    auto* button = new QToolButton(parent);
    // The icon is painted at 48 pixels and shown at 20, which leaves detail to spare when the
    // interface is scaled up.
    button->setIcon(QIcon(ToolIcon::Paint(kind, ColorManager::Themed(ColorManager::GREY), 48)));
    button->setIconSize(QSize(20, 20));
    button->setFixedSize(28, 28);
    button->setAutoRaise(true);
    // Keeps a click on the button from taking the keyboard focus.
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    // The tool-tip object makes itself a child of the button and is deleted with it.
    new LocalizedToolTip(button, tipKey);
    return button;
}

QLabel* ValueLabel(QWidget* parent, int pixelSize)
{
    auto* label = new QLabel(parent);
    label->setFont(FontManager::Themed(FontManager::BOLD, pixelSize));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(ColorManager::Themed(ColorManager::MAIN).name()));
    return label;
}

} // namespace

ToolOptionPanel::ToolOptionPanel(QWidget* parent) : QWidget(parent)
{
    // The starting state has to agree with complete_, which begins as true: full height here, and
    // the reduced group hidden at the end. FormChanged does not run for this first form.
    setFixedHeight(CompleteHeight);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    main_ = new QWidget(this);
    outer->addWidget(main_);

    auto* forms = new QVBoxLayout(main_);
    forms->setContentsMargins(12, 6, 8, 6);
    forms->setSpacing(0);

    completeGroup_ = new QWidget(main_);
    auto* complete = new QVBoxLayout(completeGroup_);
    complete->setContentsMargins(0, 0, 0, 0);
    complete->setSpacing(2);
    auto* header = new QHBoxLayout;
    header->setSpacing(4);
    anchors_ = new QGridLayout;
    anchors_->setContentsMargins(0, 0, 0, 0);
    // The stretch of 1 gives the anchors all the width the fold button leaves.
    header->addLayout(anchors_, 1);
    auto* fold = FoldButton(completeGroup_, ToolIcon::Fold, QStringLiteral("DR_fold"));
    fold->setObjectName(QStringLiteral("FoldButton"));
    connect(fold, &QToolButton::clicked, this, &ToolOptionPanel::Hide);
    header->addWidget(fold, 0, Qt::AlignTop);
    complete->addLayout(header);
    complete->addStretch();
    completeValueRow_ = new QHBoxLayout;
    completeValueRow_->setSpacing(6);
    sensibilityDisplay_ = ValueLabel(completeGroup_, 26);
    sensibilityDisplay_->setObjectName(QStringLiteral("SensibilityDisplay"));
    completeValueRow_->addWidget(sensibilityDisplay_);
    completeValueRow_->addStretch();
    complete->addLayout(completeValueRow_);
    forms->addWidget(completeGroup_);

    reducedGroup_ = new QWidget(main_);
    auto* reduced = reducedRow_ = new QHBoxLayout(reducedGroup_);
    reduced->setContentsMargins(0, 0, 0, 0);
    reduced->setSpacing(6);
    sensibilityDisplayAlt_ = ValueLabel(reducedGroup_, 22);
    sensibilityDisplayAlt_->setObjectName(QStringLiteral("SensibilityDisplayAlt"));
    reduced->addWidget(sensibilityDisplayAlt_);
    reduced->addStretch();
    auto* unfold = FoldButton(reducedGroup_, ToolIcon::Unfold, QStringLiteral("DR_unfold"));
    unfold->setObjectName(QStringLiteral("UnfoldButton"));
    connect(unfold, &QToolButton::clicked, this, &ToolOptionPanel::Show);
    reduced->addWidget(unfold);
    forms->addWidget(reducedGroup_);
    reducedGroup_->hide();
}

// Creates one tool's description and leaves it switched off until ShowOnly names it. The caller
// keeps the returned pointer for that purpose; the widget itself belongs to the complete group, so
// it disappears with that group when the panel is folded.
QWidget* ToolOptionPanel::AddAnchor(ToolIcon::Kind icon, const QString& titleKey, const QString& hintKey)
{
    auto* anchor = new QWidget(completeGroup_);
    auto* grid = new QGridLayout(anchor);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(0);
    auto* iconLabel = new QLabel(anchor);
    iconLabel->setPixmap(ToolIcon::Paint(icon, ColorManager::Themed(ColorManager::MAIN), 24));
    grid->addWidget(iconLabel, 0, 0, Qt::AlignTop);
    auto* title = new QLabel(anchor);
    title->setFont(FontManager::Themed(FontManager::BOLD, 16));
    title->setWordWrap(true);
    title->setStyleSheet(QStringLiteral("color: %1;").arg(ColorManager::Themed(ColorManager::ALTERNATIVE).name()));
    new Utilities::LocalizedText(title, titleKey);
    grid->addWidget(title, 0, 1);
    auto* hint = new QLabel(anchor);
    hint->setWordWrap(true);
    hint->setFont(FontManager::Themed(FontManager::REGULAR, 12));
    hint->setStyleSheet(QStringLiteral("color: %1;").arg(ColorManager::Themed(ColorManager::GREY).name()));
    new Utilities::LocalizedText(hint, hintKey);
    // The hint spans both columns, under the icon as well as the title.
    grid->addWidget(hint, 1, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    // All anchors go into cell (0, 0) and lie on top of each other, so at most one should be on at
    // a time.
    anchors_->addWidget(anchor, 0, 0);
    anchorList_.push_back(anchor);
    StateElementAdapter::Apply(anchor, false);
    return anchor;
}

void ToolOptionPanel::ShowOnly(QWidget* anchor)
{
    // A null anchor matches no entry, so every anchor is switched off and the main group after
    // them. A widget that did not come from AddAnchor would show the card with no description in
    // it.
    for (QWidget* a : anchorList_)
        StateElementAdapter::Apply(a, a == anchor);
    StateElementAdapter::Apply(main_, anchor != nullptr);
    // The card's background depends on the main group's state, so the panel itself must be
    // repainted too.
    update();
}

bool ToolOptionPanel::IsMainShown() const { return StateElementAdapter::IsShown(main_); }

QWidget* ToolOptionPanel::ShownAnchor() const
{
    // Returns the first anchor that is on, in the order they were added.
    for (QWidget* a : anchorList_)
        if (StateElementAdapter::IsShown(a))
            return a;
    return nullptr;
}

void ToolOptionPanel::SetValueText(const QString& text)
{
    // Both labels are written whichever form is open, so folding never reveals an old value.
    sensibilityDisplay_->setText(text);
    sensibilityDisplayAlt_->setText(text);
}

// Not to be confused with QWidget::show: this opens the complete form and has no effect on whether
// the panel is visible.
void ToolOptionPanel::Show()
{
    // The flag is set before FormChanged runs, so an override that calls IsComplete gets the new
    // form. Hide keeps the same order.
    complete_ = true;
    reducedGroup_->hide();
    completeGroup_->show();
    setFixedHeight(CompleteHeight);
    FormChanged(true);
}

void ToolOptionPanel::Hide()
{
    complete_ = false;
    // The open group is hidden before the other appears, so the layout does not have to fit both
    // at once.
    completeGroup_->hide();
    reducedGroup_->show();
    setFixedHeight(ReducedHeight);
    FormChanged(false);
}

void ToolOptionPanel::paintEvent(QPaintEvent*)
{
    // The card is drawn only with its group: a hidden panel leaves the column clear.
    if (!IsMainShown())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The inset of 1 keeps the outline inside the widget: a 1.2 pen reaches 0.6 beyond its path,
    // and would be clipped at the very edge.
    path.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 12, 12);
    p.fillPath(path, Qt::white);
    p.setPen(QPen(QColor(0xdc, 0xdc, 0xe4), 1.2));
    p.drawPath(path);
}

} // namespace VEXO::Drawings
