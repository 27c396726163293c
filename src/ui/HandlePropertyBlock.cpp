/*
 * Keeps a switch and a width field tied to stored values, updating each value before its signal
 * goes out.
 */
#include "ui/HandlePropertyBlock.h"

#include "ui/ToggleButton.h"

#include <QHBoxLayout>
#include <QLineEdit>

namespace VEXO::Utilities {

HandlePropertyBlock::HandlePropertyBlock(QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    switch_ = new UI::ToggleButton(this);
    input_ = new QLineEdit(QString::number(width_), this);
    input_->setFixedWidth(64);
    row->addWidget(switch_);
    row->addWidget(input_);
    row->addStretch();
    switch_->SetValue(toggleOn_); // the switch starts showing the block's value, not its own default
    // Connected after the initial SetValue, which therefore cannot flip toggleOn_.
    connect(switch_, &UI::ToggleButton::OnValueChanged, this, [this](bool) { SwitchToggle(); });
    connect(input_, &QLineEdit::textEdited, this, [this](const QString& s) { UpdateWidthFromInput(s); });
}

void HandlePropertyBlock::SwitchToggle()
{
    toggleOn_ = !toggleOn_;
    if (switch_->isToggle() != toggleOn_)
        switch_->SetValue(toggleOn_); // flipped by code rather than by a click on the switch
    emit OnToggleChange(toggleOn_);
}

void HandlePropertyBlock::ChangeWidth(int newWidth)
{
    // The field's text stays as it is, so typing -5 stores 0 while the field still shows -5.
    width_ = newWidth;
    emit OnInputChanged(newWidth);
}

void HandlePropertyBlock::UpdateWidthFromInput(const QString& str)
{
    bool ok = false;
    const int n = str.trimmed().toInt(&ok);
    // An entry of 12 with spaces around it gives 12; an empty one or a lone minus sign fails to
    // parse and keeps the last width.
    if (ok)
        ChangeWidth(n <= 0 ? 0 : n);
}

} // namespace VEXO::Utilities
