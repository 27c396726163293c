/*
 * Shows which of the two fill tools is in hand, the tolerance as a percentage, and a confirm and
 * abort pair that can be switched on and off. Tool changes arrive through a static event and pick
 * the anchor to show; button clicks leave through two hooks. The button pair is a single widget
 * that moves between the complete and the reduced form's row, so its wanted visibility is kept in
 * confirmShown_ and applied again after each move.
 */
#include "drawing/panels/ConfirmWandPanel.h"

#include "drawing/panels/LocalizedToolTip.h"
#include "navigation/StateElementAdapter.h"
#include "ui/ColorManager.h"

#include <QHBoxLayout>
#include <QToolButton>

#include <cmath>

namespace VEXO::Drawings {

using Navigation::StateElementAdapter;
using Tool = DrawProperties::DrawTool;
using UI::ColorManager;

namespace {

// Makes one round button: the 19 pixel radius is half the fixed 38 pixel side, so both numbers
// have to change together. The icon is painted at 48 pixels and shown at 20. The primary style
// puts a white icon on the main colour, the other a grey icon on white.
QToolButton* RoundButton(QWidget* parent, ToolIcon::Kind kind, bool primary, const QString& tipKey)
{
    const QColor main = ColorManager::Themed(ColorManager::MAIN);
    const QColor grey = ColorManager::Themed(ColorManager::GREY);
    auto* button = new QToolButton(parent);
    button->setIcon(QIcon(ToolIcon::Paint(kind, primary ? QColor(Qt::white) : grey, 48)));
    button->setIconSize(QSize(20, 20));
    button->setFixedSize(38, 38);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: 2px solid %2; border-radius: 19px; }"
                                         "QToolButton:pressed { background: %3; }")
                              .arg(primary ? main.name() : QStringLiteral("white"), primary ? main.name() : grey.name(),
                                   primary ? main.darker(115).name() : QStringLiteral("#ececf0")));
    new LocalizedToolTip(button, tipKey);
    return button;
}

} // namespace

ConfirmWandPanel::ConfirmWandPanel(DrawProperties& properties, QWidget* parent) : ToolOptionPanel(parent)
{
    setObjectName(QStringLiteral("ConfirmWandPanel"));
    wandAnchor_ = AddAnchor(ToolIcon::Wand, QStringLiteral("DR_tool_wand"), QStringLiteral("DR_tip_wand"));
    paintAnchor_ = AddAnchor(ToolIcon::Bucket, QStringLiteral("DR_tool_bucket"), QStringLiteral("DR_tip_bucket"));

    // The pair is built into the complete form's row; FormChanged carries it over when the form
    // changes.
    confirmCanvas_ = new QWidget(Main());
    confirmCanvas_->setObjectName(QStringLiteral("ConfirmCanvas"));
    auto* buttons = new QHBoxLayout(confirmCanvas_);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(6);
    confirmButton_ = RoundButton(confirmCanvas_, ToolIcon::Confirm, true, QStringLiteral("DR_confirm"));
    confirmButton_->setObjectName(QStringLiteral("WandConfirmButton"));
    abortButton_ = RoundButton(confirmCanvas_, ToolIcon::Abort, false, QStringLiteral("DR_abort"));
    abortButton_->setObjectName(QStringLiteral("WandAbortButton"));
    buttons->addWidget(confirmButton_);
    buttons->addWidget(abortButton_);
    CompleteValueRow()->addWidget(confirmCanvas_, 0, Qt::AlignVCenter);
    connect(confirmButton_, &QToolButton::clicked, this, &ConfirmWandPanel::Confirm);
    connect(abortButton_, &QToolButton::clicked, this, &ConfirmWandPanel::Abort);
    // No preview waits at the start, so the pair begins switched off until
    // EnableConfirmation(true) is called.
    EnableConfirmation(false);

    UpdateSensibilityDisplay(properties.WandSensibility());
    toolChanged_ = DrawProperties::OnToolChanged.Subscribe([this](Tool t) { UpdateDisplay(t); });
    // The subscription reports later changes only, so the tool already in hand is shown by a
    // direct call.
    UpdateDisplay(properties.Tool());
}

ConfirmWandPanel::Anchor ConfirmWandPanel::AnchorFor(Tool tool)
{
    switch (tool) {
    case Tool::MagicWand: return Anchor::Wand;
    case Tool::PaintBucket: return Anchor::Paint;
    default: return Anchor::None;
    }
}

// For example, 0.29f widens to about 0.28999999 and gives 28.999999 percent; adding 0.0001 takes
// it past 29 before the cut. A true fraction such as 33.3 still reads 33.
QString ConfirmWandPanel::SensibilityText(double sensibility)
{
    // A tolerance is stored in single precision, so a slider step k / 100 can come back as
    // k - 0.000001 percent; the nudge keeps the text on the step the user chose.
    return QString::number(int(std::trunc(sensibility * 100.0 + 1e-4))) + QStringLiteral("%");
}

void ConfirmWandPanel::UpdateDisplay(Tool tool)
{
    Show();
    shown_ = AnchorFor(tool);
    switch (shown_) {
    case Anchor::Wand: ShowOnly(wandAnchor_); break;
    case Anchor::Paint: ShowOnly(paintAnchor_); break;
    case Anchor::None: ShowOnly(nullptr); break;
    }
}

void ConfirmWandPanel::UpdateSensibilityDisplay(double sensibility)
{
    SetValueText(SensibilityText(sensibility));
}

// Without a hook a click does nothing. The pair stays shown after the call unless
// EnableConfirmation(false) is called, as nothing here hides it.
void ConfirmWandPanel::Confirm()
{
    if (confirmHook)
        confirmHook();
}

void ConfirmWandPanel::Abort()
{
    if (abortHook)
        abortHook();
}

void ConfirmWandPanel::FormChanged(bool complete)
{
    // The pair is null until the constructor has built it, so a form change before that has
    // nothing to move.
    if (!confirmCanvas_)
        return;
    // indexOf gives -1 for a widget that is not in the row; any other result means the pair is
    // already in place, which makes repeated calls for the same form harmless.
    QHBoxLayout* to = complete ? CompleteValueRow() : ReducedRow();
    if (to->indexOf(confirmCanvas_) >= 0)
        return;
    QHBoxLayout* from = complete ? ReducedRow() : CompleteValueRow();
    // The pair leaves its old row before it gets its new parent, so no two layouts manage it at
    // once. In a reduced row of 3 items it then goes in at index 2, ahead of the last one.
    from->removeWidget(confirmCanvas_);
    confirmCanvas_->setParent(complete ? Complete() : Reduced());
    // Before the reduced row's unfold button, at the end of the complete one.
    to->insertWidget(complete ? to->count() : to->count() - 1, confirmCanvas_, 0, Qt::AlignVCenter);
    // Re-parenting hides a widget: its shown state is the confirmation's.
    const bool shown = confirmShown_;
    EnableConfirmation(shown);
}

// The wish is recorded as well as applied, because the widget's own visibility does not survive
// the re-parenting in FormChanged.
void ConfirmWandPanel::EnableConfirmation(bool on)
{
    confirmShown_ = on;
    StateElementAdapter::Apply(confirmCanvas_, on);
}

bool ConfirmWandPanel::IsConfirmationShown() const { return StateElementAdapter::IsShown(confirmCanvas_); }

} // namespace VEXO::Drawings
