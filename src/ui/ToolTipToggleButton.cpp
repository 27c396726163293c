/*
 * Keeps a switch and its label in step with the tool-tip state: the manager's OnStateChanged
 * drives SetValue, and both SetValue and a language change rewrite the label.
 */
#include "ui/ToolTipToggleButton.h"

#include "core/LocalizationManager.h"
#include "ui/ToolTipManager.h"
#include "ui/UiText.h"

#include <QLabel>

namespace VEXO::UI {

ToolTipToggleButton::ToolTipToggleButton(QLabel* label, QWidget* parent) : ToggleButton(parent), label_(label)
{
    // The event is static, so this works before a manager exists.
    stateChanged_ = Utilities::ToolTipManager::OnStateChanged.Subscribe([this](bool on) { SetValue(on); });
    languageChanged_ = Utilities::LocalizationManager::OnLanguageChanged.Subscribe([this] { ShowLabel(); });
    // Keeps Qt from reading markup in the translated text.
    if (label_)
        label_->setTextFormat(Qt::PlainText);
    ShowLabel();
}

void ToolTipToggleButton::SetValue(bool on)
{
    // Must come first, since ShowLabel reads the flag it stores.
    ToggleButton::SetValue(on);
    ShowLabel();
}

void ToolTipToggleButton::ShowLabel()
{
    if (label_)
        label_->setText(UiText::Get(isToggle() ? QStringLiteral("EP_help_on") : QStringLiteral("EP_help_off")).toUpper());
}

} // namespace VEXO::UI
