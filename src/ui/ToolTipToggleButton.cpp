#include "ui/ToolTipToggleButton.h"

#include "ui/ToolTipManager.h"
#include "ui/UiText.h"

#include <QLabel>

namespace VEXO::UI {

ToolTipToggleButton::ToolTipToggleButton(QLabel* label, QWidget* parent) : ToggleButton(parent), label_(label)
{
    stateChanged_ = Utilities::ToolTipManager::OnStateChanged.Subscribe([this](bool on) { SetValue(on); });
    if (label_) {
        label_->setTextFormat(Qt::PlainText);
        label_->setText(UiText::Get(QStringLiteral("EP_help_off")).toUpper());
    }
}

void ToolTipToggleButton::SetValue(bool on)
{
    ToggleButton::SetValue(on);
    if (label_)
        label_->setText(UiText::Get(on ? QStringLiteral("EP_help_on") : QStringLiteral("EP_help_off")).toUpper());
}

} // namespace VEXO::UI
