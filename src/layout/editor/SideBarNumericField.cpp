#include "layout/editor/SideBarNumericField.h"

#include "ui/ColorManager.h"
#include "ui/FontManager.h"
#include "ui/InputFieldPlus.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QIntValidator>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include <cmath>

namespace VEXO::Editor {

namespace {
// The sign is drawn rather than typed: the theme font's plus and minus are too small to read in
// a button this size.
QIcon StepSign(bool plus)
{
    QPixmap sign(QSize(32, 32));
    sign.fill(Qt::transparent);
    QPainter p(&sign);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 16), QPointF(24, 16));
    if (plus)
        p.drawLine(QPointF(16, 8), QPointF(16, 24));
    return QIcon(sign);
}

QPushButton* StepButton(bool plus, QWidget* parent)
{
    auto* b = new QPushButton(parent);
    b->setIcon(StepSign(plus));
    b->setIconSize(QSize(16, 16));
    b->setAccessibleName(plus ? QStringLiteral("+") : QStringLiteral("\u2212"));
    b->setFixedSize(28, 28);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QPushButton { border: none; border-radius: 14px; padding: 0; background: %1; }"
                                    " QPushButton:pressed { background: %2; }"
                                    " QPushButton:disabled { background: #c8c8cc; }")
                         .arg(UI::ColorManager::Themed(UI::ColorManager::MAIN).name(),
                              UI::ColorManager::Themed(UI::ColorManager::MAIN).darker(120).name()));
    return b;
}
} // namespace

SideBarNumericField::SideBarNumericField(PropertiesPanel* panel, PropertiesPanel::NumericSettings action, QWidget* parent)
    : QWidget(parent), SideBarField(action), panel_(panel)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    minus_ = StepButton(false, this);
    text = new UI::InputFieldPlus(this);
    text->setFixedSize(64, 28);
    text->setAlignment(Qt::AlignCenter);
    text->setFont(UI::FontManager::Themed(UI::FontManager::REGULAR, 15));
    text->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid #d0d0d8; border-radius: 6px; background: white; }"
                                       " QLineEdit:disabled { color: #a0a0a8; background: #f2f2f4; }"));
    plus_ = StepButton(true, this);
    row->addWidget(minus_);
    row->addWidget(text);
    row->addWidget(plus_);
    // Editing ends with Enter or when the field loses the keyboard: one value, one undo step.
    connect(text, &QLineEdit::editingFinished, this, [this] { ValueChanged(text->text()); });
    // Enter ends the edit: the keyboard goes back to the page, so its keys (undo) act again.
    // Taken by the row itself, which is no text field, so the page keys work again.
    setFocusPolicy(Qt::ClickFocus);
    connect(text, &QLineEdit::returnPressed, this, [this] { setFocus(Qt::OtherFocusReason); });
    connect(minus_, &QPushButton::clicked, this, [this] { Decrement(); });
    connect(plus_, &QPushButton::clicked, this, [this] { Increment(); });
}

void SideBarNumericField::UpdateData(int data)
{
    if (panel_)
        panel_->UpdateNumeric(data, action);
}

void SideBarNumericField::RefreshSelection(PropertiesPanel::PropertiesMode newMode)
{
    mode = newMode;
    // A page redraw while the user is typing leaves the typed text alone; a new focus does not.
    if (panel_ && panel_->RefreshingValues() && text->hasFocus() && text->text().trimmed() != targetValue)
        return;
    ShowPanelValue();
}

void SideBarNumericField::ShowPanelValue()
{
    if (!panel_)
        return;
    targetValue = QString::number(static_cast<int>(panel_->GetNumeric(action)));
    text->setText(targetValue);
}

void SideBarNumericField::ValueChanged(const QString& s)
{
    const QString typed = s.trimmed();
    if (typed == targetValue)
        return;
    bool ok = false;
    const int value = typed.toInt(&ok);
    if (ok)
        UpdateData(value);
    // What the panel now holds: a refused or clamped value shows what was kept.
    ShowPanelValue();
}

void SideBarNumericField::Step(int delta)
{
    if (!panel_)
        return;
    UpdateData(static_cast<int>(std::trunc(panel_->GetNumeric(action))) + delta);
    ShowPanelValue();
}

void SideBarNumericField::Increment() { Step(1); }
void SideBarNumericField::Decrement() { Step(-1); }

} // namespace VEXO::Editor
