/*
 * A button that carries two fixed sides and sends them to a RatioPickerPanel when clicked. The
 * panel does the parsing, the project update and the redraw.
 */
#include "navigation/creation/RatioPreset.h"

#include "navigation/creation/RatioPickerPanel.h"
#include "ui/ColorManager.h"
#include "ui/FontManager.h"

namespace VEXO::Utilities {

// The width and height members hide QWidget's functions of the same names: here they are ratio
// sides, not pixels.
RatioPreset::RatioPreset(RatioPickerPanel* panel, int w, int h, QWidget* parent)
    : QPushButton(parent), height(h), width(w), ratio(panel)
{
    setObjectName(QStringLiteral("RatioPreset_%1x%2").arg(w).arg(h));
    setText(QStringLiteral("%1 : %2").arg(w).arg(h));
    setFont(UI::FontManager::Themed(UI::FontManager::BOLD, 18));
    setCursor(Qt::PointingHandCursor);
    // Without focus on click, a field being edited keeps the focus and its editingFinished isn't
    // triggered.
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(104, 44);
    const QString main = UI::ColorManager::Themed(UI::ColorManager::MAIN).name();
    setStyleSheet(QStringLiteral("QPushButton { background: white; color: %1; border: 2px solid %1; border-radius: 14px; }"
                                 "QPushButton:hover { background: %1; color: white; }")
                      .arg(main));
    connect(this, &QPushButton::clicked, this, [this] { ApplyRatio(); });
}

void RatioPreset::ApplyRatio()
{
    if (!ratio)
        return;
    // Each setter refreshes the panel, so the full ratio is in force only after the second.
    ratio->SetHeight(height);
    ratio->SetWidth(width);
}

void RatioPreset::Switch()
{
    if (ratio)
        ratio->Switch();
}

} // namespace VEXO::Utilities
